// The key codes and the two tables CalcKey dispatches them by (the tables are in dispatch.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zorbel {

class TCalc;

// A key's code: its button's control id, its accelerator's command and CalcKey's argument. Digits
// and operators are their own characters; a letter key is its upper case letter, and CalcKey
// takes the lower case one for it. Each code has exactly one row in the tables (checked when
// dispatch.cpp compiles); a new code goes into IsKeyCode as well. TCalc derives from KeyCodes, so
// the codes read TCalc::KeySwap and the like.
struct KeyCodes {
    enum KeyCode : unsigned char {
        KeyBackspace = 8,
        KeySwap = 9,
        KeyClearStack = 10,
        KeyRot = 11,
        KeyDupe = 12,
        KeySqr = 13,
        KeyLog = 14,
        KeySin = 15,
        KeySqrt = 16,
        KeyAsin = 17,
        KeyLn = 18,
        KeyCos = 19,
        KeyExp = 20,
        KeyAcos = 21,
        KeyMod = 22,
        KeyTan = 23,
        KeySum = 24,
        KeyAtan = 25,
        KeyMean = 26,
        KeyStdev = 27,
        KeyPi = 29,
        KeyPower = 32,
        KeyRecip = 33,
        KeyPop = 37,
        KeyUp = 38,
        KeyPush = 39,
        KeyDown = 40,
        KeyMul = '*',
        KeyAdd = '+',
        KeySub = '-',
        KeyPoint = '.',
        KeyDiv = '/',
        Key0 = '0',
        Key1 = '1',
        Key2 = '2',
        Key3 = '3',
        Key4 = '4',
        Key5 = '5',
        Key6 = '6',
        Key7 = '7',
        Key8 = '8',
        Key9 = '9',
        KeyClearEntry = 'C',
        KeyExponent = 'E',
        KeyHelp = 'H',
        KeyDec = 'K',
        KeyHex = 'L',
        KeySci = 'M',
        KeySign = 'N',
    };
};

// Whether `code` is one of KeyCode's. Listing every enumerator is forced: leaving one out fails
// the build (-Wswitch made an error here), and so does naming one twice.
constexpr bool IsKeyCode(unsigned char code) {
    using K = KeyCodes;
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
    switch (static_cast<K::KeyCode>(code)) {
    case K::KeyBackspace:
    case K::KeySwap:
    case K::KeyClearStack:
    case K::KeyRot:
    case K::KeyDupe:
    case K::KeySqr:
    case K::KeyLog:
    case K::KeySin:
    case K::KeySqrt:
    case K::KeyAsin:
    case K::KeyLn:
    case K::KeyCos:
    case K::KeyExp:
    case K::KeyAcos:
    case K::KeyMod:
    case K::KeyTan:
    case K::KeySum:
    case K::KeyAtan:
    case K::KeyMean:
    case K::KeyStdev:
    case K::KeyPi:
    case K::KeyPower:
    case K::KeyRecip:
    case K::KeyPop:
    case K::KeyUp:
    case K::KeyPush:
    case K::KeyDown:
    case K::KeyMul:
    case K::KeyAdd:
    case K::KeySub:
    case K::KeyPoint:
    case K::KeyDiv:
    case K::Key0:
    case K::Key1:
    case K::Key2:
    case K::Key3:
    case K::Key4:
    case K::Key5:
    case K::Key6:
    case K::Key7:
    case K::Key8:
    case K::Key9:
    case K::KeyClearEntry:
    case K::KeyExponent:
    case K::KeyHelp:
    case K::KeyDec:
    case K::KeyHex:
    case K::KeySci:
    case K::KeySign:
        return true;
    }
#pragma GCC diagnostic pop
    return false;
}

// Whether CalcKey does nothing with `code` but the full refresh: neither it nor, for a lower case
// letter, its upper case is a key code. A new key takes one of these.
constexpr bool IsFreeCode(unsigned char code) {
    const bool lower = code >= 'a' && code <= 'z';
    return !IsKeyCode(code) && !(lower && IsKeyCode(static_cast<unsigned char>(code - 'a' + 'A')));
}

// Every free code, in ascending order.
constexpr auto kFreeCodes = [] {
    constexpr std::size_t n = [] {
        std::size_t count = 0;
        for (int c = 0; c < 256; ++c) {
            count += IsFreeCode(static_cast<unsigned char>(c)) ? 1 : 0;
        }
        return count;
    }();
    std::array<unsigned char, n> codes{};
    std::size_t i = 0;
    for (int c = 0; c < 256; ++c) {
        if (IsFreeCode(static_cast<unsigned char>(c))) {
            codes[i++] = static_cast<unsigned char>(c);
        }
    }
    return codes;
}();

namespace dispatch {

// The refresh at the end of a key: the entry display only, or also the bar and the stack.
enum class Refresh : bool { Entry, Full };

// One row per key with a case. CalcKey runs a row's checks in this order, each refusal ending
// the key with its message: the entry started afresh (CheckFirst), the refusal for hexadecimal
// mode ("No hex mode input allowed.", full refresh), the key's own tests of the entry value, the
// capacity and the depth checks (capacity first where roomFirst says so); then the key's work,
// and the row's refresh.
struct Command {
    unsigned char first = 0;
    unsigned char last = 0; // the end of a range of codes from first; 0: first alone
    bool startsEntry = false;
    bool refusesHex = false;
    bool (*refusesValue)(TCalc& calc) = nullptr; // reports its own refusal
    const char* fullText = nullptr;              // refusal at StackCapacity entries
    bool roomFirst = false;
    std::int8_t depth = 0;           // entries needed at or below the view
    const char* shortText = nullptr; // refusal with fewer
    Refresh refresh = Refresh::Full;
    void (*run)(TCalc& calc, unsigned char key) = nullptr;
};

// One row per one-operand function key; all share one Command (the depth check), and UnaryKey
// does the rest.
struct UnaryFunction {
    unsigned char key;
    const char* name;          // the library function the math-error record names; none for 1/x
    bool (*refuses)(double x); // the precondition's failure, tested before the call; or none
    const char* refusal;       // its message
    double (*compute)(TCalc& calc, const char* name, double x); // runs the hook on failure
    const char* rangeText;                                      // a result outside the working range
};

// How many rows of the two tables take each code.
constexpr std::array<int, 256> RowsPerCode(std::span<const Command> commands,
                                           std::span<const UnaryFunction> unary) {
    std::array<int, 256> rows{};
    for (const Command& c : commands) {
        const int last = c.last == 0 ? c.first : c.last;
        for (int code = c.first; code <= last; ++code) {
            ++rows[static_cast<std::size_t>(code)];
        }
    }
    for (const UnaryFunction& f : unary) {
        ++rows[f.key];
    }
    return rows;
}

// The first code with other than one row if it is a key code, or with any row if not; -1: none.
constexpr int CodeWithoutOneRow(const std::array<int, 256>& rows) {
    for (int code = 0; code < 256; ++code) {
        const int wanted = IsKeyCode(static_cast<unsigned char>(code)) ? 1 : 0;
        if (rows[static_cast<std::size_t>(code)] != wanted) {
            return code;
        }
    }
    return -1;
}

} // namespace dispatch

} // namespace zorbel
