// The key dispatcher: its two tables, the index over them, the shared checks and CalcKey.
#include "zorbel/engine/calc.h"

#include "zorbel/engine/messages.h"

#include <cmath>

namespace zorbel {

namespace {

using dispatch::Command;
using dispatch::Refresh;
using Run = void (*)(TCalc& calc, unsigned char key);
using ValueTest = bool (*)(TCalc& calc);

// Named rows, by the checks a kind of key runs.

// A key of the entry: the entry refresh; `afresh` starts a new text on an EMPTY entry, `hex`
// refuses the key in hexadecimal mode.
constexpr Command Entry(unsigned char first, unsigned char last, bool afresh, bool hex, Run run) {
    return {.first = first,
            .last = static_cast<unsigned char>(last == first ? 0 : last),
            .startsEntry = afresh,
            .refusesHex = hex,
            .refresh = Refresh::Entry,
            .run = run};
}

// A key on the stack, refused with `tooFew` below `depth` entries at the view; the full refresh.
constexpr Command Stack(unsigned char key, int depth, const char* tooFew, Run run) {
    return {.first = key, .depth = static_cast<std::int8_t>(depth), .shortText = tooFew, .run = run};
}

// A key that adds an entry: refused with `full` at capacity, then as Stack (or the other way
// round where the depth is tested first).
enum class Order : bool { DepthFirst, RoomFirst };
constexpr Command Adds(unsigned char key, const char* full, Order order, int depth, const char* tooFew,
                       Run run) {
    Command c = Stack(key, depth, tooFew, run);
    c.fullText = full;
    c.roomFirst = order == Order::RoomFirst;
    return c;
}

// Push and pop: refused in hexadecimal mode, then by their own test of the entry value, then as Adds.
constexpr Command Moves(unsigned char key, ValueTest test, const char* full, int depth, const char* tooFew,
                        Run run) {
    Command c = Adds(key, full, Order::DepthFirst, depth, tooFew, run);
    c.refusesHex = true;
    c.refusesValue = test;
    return c;
}

bool IsNotPositive(double x) {
    return x <= 0.0;
}
bool IsNegative(double x) {
    return x < 0.0;
}
bool IsNotUnit(double x) {
    return x > 1.0 || x < -1.0;
}
bool IsZero(double x) {
    return x == 0.0;
}

// The library's overloads, as plain functions of one double.
double Log10Of(double x) {
    return std::log10(x);
}
double LogOf(double x) {
    return std::log(x);
}
double SinOf(double x) {
    return std::sin(x);
}
double CosOf(double x) {
    return std::cos(x);
}
double TanOf(double x) {
    return std::tan(x);
}
double AsinOf(double x) {
    return std::asin(x);
}
double AcosOf(double x) {
    return std::acos(x);
}

} // namespace

// The rows' work, value tests and checked calls, in the tables' shape.
#define ZORBEL_RUN(expr) []([[maybe_unused]] TCalc& c, [[maybe_unused]] unsigned char key) { expr; }
#define ZORBEL_TEST(expr) [](TCalc& c) { return expr; }
#define ZORBEL_CALL(expr)                                                                                    \
    []([[maybe_unused]] TCalc& c, [[maybe_unused]] const char* n, double x) { return expr; }

// clang-format off
constexpr TCalc::Command TCalc::kCommands[] = {
    // Entry editing; the entry refresh.
    //     first          last           afresh hex    work
    Entry(Key0,          Key9,          true,  false, ZORBEL_RUN(c.DigitKey(static_cast<char>(key)))),
    Entry(KeyPoint,      KeyPoint,      true,  true,  ZORBEL_RUN(c.PointKey())),
    Entry(KeyBackspace,  KeyBackspace,  false, true,  ZORBEL_RUN(c.BackspaceKey())),
    Entry(KeySign,       KeySign,       false, true,  ZORBEL_RUN(c.SignKey())),
    Entry(KeyExponent,   KeyExponent,   false, true,  ZORBEL_RUN(c.ExponentKey())),
    Entry(KeyClearEntry, KeyClearEntry, false, true,  ZORBEL_RUN(c.ClearEntryKey())),
    Entry(KeyHelp,       KeyHelp,       false, false, ZORBEL_RUN(c.view_.help("zorbel.hlp", 3, 3))),

    // Keys on the stack, arithmetic and the functions of two operands; the full refresh.
    //     key            depth  too few               work
    Stack(KeyUp,         0,     nullptr,              ZORBEL_RUN(c.ViewUpKey())),
    Stack(KeyDown,       0,     nullptr,              ZORBEL_RUN(c.ViewDownKey())),
    Stack(KeySwap,       2,     msg::kSwapShort,      ZORBEL_RUN(c.SwapKey())),
    Stack(KeyRot,        3,     msg::kRotShort,       ZORBEL_RUN(c.RotKey())),
    Stack(KeyClearStack, 0,     nullptr,              ZORBEL_RUN(c.sp = 0; c.ndx = 0)),
    Stack(KeyAdd,        2,     msg::kAddShort,       ZORBEL_RUN(c.AddKey())),
    Stack(KeySub,        2,     msg::kSubtractShort,  ZORBEL_RUN(c.SubtractKey())),
    Stack(KeyMul,        2,     msg::kMultiplyShort,  ZORBEL_RUN(c.MultiplyKey())),
    Stack(KeyDiv,        2,     msg::kDivideShort,    ZORBEL_RUN(c.DivideKey())),
    Stack(KeyMod,        2,     msg::kNotEnough,      ZORBEL_RUN(c.ModKey())),
    Stack(KeyPower,      2,     msg::kNotEnough,      ZORBEL_RUN(c.PowerKey())),

    // Keys that add an entry, and the statistics.
    //    key        at capacity          tested first      depth  too few          work
    Adds(KeyDupe,  msg::kDupeFull,      Order::RoomFirst,  1,     msg::kDupeShort,  ZORBEL_RUN(c.DupeKey())),
    Adds(KeyPi,    msg::kStackFull,     Order::DepthFirst, 0,     nullptr,          ZORBEL_RUN(c.PiKey())),
    Adds(KeySum,   msg::kStackFull,     Order::DepthFirst, 0,     nullptr,          ZORBEL_RUN(c.SumKey(false))),
    Adds(KeyMean,  msg::kStackFull,     Order::DepthFirst, 0,     nullptr,          ZORBEL_RUN(c.SumKey(true))),
    Adds(KeyStdev, msg::kStackFull,     Order::DepthFirst, 2,     msg::kStdevShort, ZORBEL_RUN(c.StdevKey())),

    // Between the entry and the stack.
    //     key       value test                          at capacity           depth  too few
    //     work
    Moves(KeyPush,  ZORBEL_TEST(c.PushValueRefused()),  msg::kPushStackFull,  0,     nullptr,
          ZORBEL_RUN(c.PushKey())),
    Moves(KeyPop,   ZORBEL_TEST(c.PopValueRefused()),   nullptr,              1,     msg::kPopNothing,
          ZORBEL_RUN(c.PopKey())),

    // Display modes: DEC, HEX, SCI; the full refresh.
    {.first = KeyDec, .last = KeySci, .run = ZORBEL_RUN(c.ModeKey(key))},
};

constexpr TCalc::UnaryFunction TCalc::kUnaryFunctions[] = {
    // key     library  refused when   refusal             the checked call                         range message
    {KeySqr,   "pow",   nullptr,       nullptr,            ZORBEL_CALL(c.Square(n, x)),             msg::kOutOfRange},
    {KeyLog,   "log10", IsNotPositive, msg::kNotPositive,  ZORBEL_CALL(c.Logarithm(n, x, Log10Of)), msg::kOutOfRange},
    {KeySin,   "sin",   nullptr,       nullptr,            ZORBEL_CALL(c.Trig(n, x, SinOf)),        msg::kOutOfRangeDot},
    {KeySqrt,  "sqrt",  IsNegative,    msg::kNegativeRoot, ZORBEL_CALL(c.Sqrt(n, x)),               msg::kOutOfRangeDot},
    {KeyAsin,  "asin",  IsNotUnit,     msg::kNotUnit,      ZORBEL_CALL(c.Arc(n, x, AsinOf)),        msg::kOutOfRangeDot},
    {KeyLn,    "log",   IsNotPositive, msg::kNotPositive,  ZORBEL_CALL(c.Logarithm(n, x, LogOf)),   msg::kOutOfRangeDot},
    {KeyCos,   "cos",   nullptr,       nullptr,            ZORBEL_CALL(c.Trig(n, x, CosOf)),        msg::kOutOfRangeDot},
    {KeyExp,   "exp",   nullptr,       nullptr,            ZORBEL_CALL(c.Exp(n, x)),                msg::kOutOfRangeDot},
    {KeyAcos,  "acos",  IsNotUnit,     msg::kNotUnit,      ZORBEL_CALL(c.Arc(n, x, AcosOf)),        msg::kOutOfRangeDot},
    {KeyTan,   "tan",   nullptr,       nullptr,            ZORBEL_CALL(c.Trig(n, x, TanOf)),        msg::kOutOfRangeDot},
    {KeyAtan,  "atan",  nullptr,       nullptr,            ZORBEL_CALL(std::atan(x)),               msg::kOutOfRange},
    {KeyRecip, nullptr, IsZero,        msg::kRecipZero,    ZORBEL_CALL(1.0 / x),                    msg::kOutOfRange},
};
// clang-format on

constexpr TCalc::Command TCalc::kUnaryCommand = {
    .depth = 1,
    .shortText = msg::kNotEnough,
    .run = ZORBEL_RUN(c.UnaryKey(*FindUnary(key))),
};

// The exponent key's toggle in another form: refused in hexadecimal mode, a full refresh.
constexpr TCalc::Command TCalc::kExponentSignCommand = {
    .refusesHex = true,
    .run = ZORBEL_RUN(c.ExponentSignKey(key)),
};

#undef ZORBEL_RUN
#undef ZORBEL_TEST
#undef ZORBEL_CALL

constexpr std::array<TCalc::Slot, 256> TCalc::kIndex = [] {
    // A key code with no row, or two, fails here; so does a row for a code that is none.
    static_assert(dispatch::CodeWithoutOneRow(dispatch::RowsPerCode(kCommands, kUnaryFunctions)) < 0,
                  "every key code needs exactly one row in kCommands or kUnaryFunctions");
    std::array<Slot, 256> index{};
    for (const Command& c : kCommands) {
        const int last = c.last == 0 ? c.first : c.last;
        for (int code = c.first; code <= last; ++code) {
            index[static_cast<std::size_t>(code)].command = &c;
        }
    }
    for (const UnaryFunction& f : kUnaryFunctions) {
        index[f.key] = {&kUnaryCommand, &f};
    }
    return index;
}();

const TCalc::Command* TCalc::FindCommand(unsigned char Key) {
    return kIndex[Key].command;
}

const TCalc::UnaryFunction* TCalc::FindUnary(unsigned char Key) {
    return kIndex[Key].unary;
}

bool TCalc::Refused(const Command& c) {
    if (c.startsEntry) {
        CheckFirst();
    }
    if (c.refusesHex && base == isHex) {
        Error(msg::kNoHexModeInput);
        RefreshAllAfterKey();
        return true;
    }
    if (c.refusesValue != nullptr && c.refusesValue(*this)) {
        return true;
    }
    const bool full = c.fullText != nullptr && ndx >= StackCapacity;
    const bool shortStack = c.depth > 0 && Below() < c.depth;
    if (full && (c.roomFirst || !shortStack)) {
        Error(c.fullText);
        return true;
    }
    if (shortStack) {
        Error(c.shortText);
        return true;
    }
    return false;
}

void TCalc::CalcKey(unsigned char Key) {
    MEflag = 0;
    // The C locale's upper-casing, without its undefined cases for codes above 127.
    if (Key >= 'a' && Key <= 'z') {
        Key = static_cast<unsigned char>(Key - 'a' + 'A');
    }

    refresh_ = Refresh::Full; // also for every code without a row
    const bool exponentSign = (Key == KeySub || Key == KeyAdd) && ExponentSignPending();
    if (const Command* c = exponentSign ? &kExponentSignCommand : FindCommand(Key)) {
        refresh_ = c->refresh;
        if (!Refused(*c)) {
            c->run(*this, Key);
        }
    }

    UpdateDisplay();
    if (refresh_ == Refresh::Full) {
        view_.setScrollPos(sp);
        UpdateStackDisplay();
    }
}

} // namespace zorbel
