// The key dispatcher: upper-casing, codes without a case, refresh paths, the result protocol
// (MEflag, matherr, MaxChk, Max2Chk), help and the scroll handler.
#include "zorbel/engine/tests/engine_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace zorbel::testing {
namespace {

class Dispatch : public EngineTest {};

TEST_F(Dispatch, LowerCaseActsAsUpperCase) {
    struct Case {
        const char* name;
        int key;
        const char* number;
        bool stackRefreshed;
    } kCases[] = {
        {"c clears the entry",   'c', "",     false},
        {"e starts an exponent", 'e', "12e+", false},
        {"n changes the sign",   'n', "-12",  false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        calc.Clear();
        Type("12");
        Key(c.key);
        EXPECT_STREQ(calc.Number, c.number);
        EXPECT_EQ(view.stackRefreshed, c.stackRefreshed);
        EXPECT_TRUE(view.boxes.empty());
    }
}

TEST_F(Dispatch, CodesWithoutCaseOnlyRefresh) {
    const int kCodes[] = {0,  1,  7,  28, 30, 31, 34, 35, 36, 41,  44,  58,  61,  64,
                          66, 68, 70, 71, 73, 74, 79, 95, 97, 127, 128, 200, 225, 255};
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        SetStack({1.0, 2.0, 3.0}, 1);
        calc.Clear();
        Type("5");
        view.scroll = 40; // the bar is put back to sp by the full refresh
        view.stack = "stale";
        Key(code);
        EXPECT_TRUE(view.boxes.empty());
        EXPECT_TRUE(view.helpCalls.empty());
        EXPECT_EQ(Stack(), (Values{1.0, 2.0, 3.0}));
        EXPECT_EQ(calc.sp, 1);
        EXPECT_STREQ(calc.Number, "5");
        EXPECT_EQ(calc.Cstate, WITHNUM);
        EXPECT_TRUE(view.stackRefreshed);
        EXPECT_EQ(view.scroll, 1);
        EXPECT_EQ(view.stack, "2.\n1.\n");
        EXPECT_EQ(view.entry, "5");
    }
}

TEST_F(Dispatch, HelpKeyOpensIndexAndRefreshesEntryOnly) {
    for (int key : {'H', 'h'}) {
        SCOPED_TRACE(key);
        SetStack({1.0});
        Key(key);
        EXPECT_EQ(view.helpCalls, (Texts{"zorbel.hlp HELP_INDEX 3"}));
        EXPECT_FALSE(view.stackRefreshed);
        EXPECT_EQ(Stack(), (Values{1.0}));
    }
}

TEST_F(Dispatch, MathErrorDoesNotReachNextKey) {
    SetStack({710.0});
    Key(TCalc::KeyExp);
    EXPECT_EQ(calc.MEflag, 1);
    Key(TCalc::KeySwap);
    EXPECT_EQ(calc.MEflag, 0);
    SetStack({2.0});
    Key(TCalc::KeyExp);
    EXPECT_EQ(calc.MEflag, 0);
    EXPECT_TRUE(view.boxes.empty());
    EXPECT_DOUBLE_EQ(calc.ds[0], std::exp(2.0));
}

TEST_F(Dispatch, HookOverflowShowsOnlyItsBox) {
    SetStack({800.0});
    Key(TCalc::KeyExp);
    EXPECT_EQ(BoxCaptions(), (Texts{"Calculator Math Error Trap"}));
    EXPECT_EQ(BoxTexts(), (Texts{"Would overflow.\nLeaving number unchanged."}));
    EXPECT_EQ(Stack(), (Values{800.0}));
}

TEST_F(Dispatch, MatherrByKind) {
    struct Case {
        const char* name;
        std::int16_t type;
        Texts boxes;
    } kCases[] = {
        {"domain",       1, {"Would cause domain error.\nLeaving number unchanged."}},
        {"singularity",  2, {"Would cause singularity.\nLeaving number unchanged."} },
        {"overflow",     3, {"Would overflow.\nLeaving number unchanged."}          },
        {"underflow",    4, {"Would underflow.\nLeaving number unchanged."}         },
        {"total loss",   5, {"Would cause digit loss.\nLeaving number unchanged."}  },
        {"partial loss", 6, {}                                                      },
        {"stack fault",  7, {}                                                      },
        {"unknown",      0, {}                                                      },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        view.BeginEvent();
        calc.MEflag = 0;
        exception e{c.type, "f", 1.0, 2.0, 3.0};
        EXPECT_EQ(calc.matherr(&e), 1);
        EXPECT_EQ(calc.MEflag, 1);
        EXPECT_EQ(BoxTexts(), c.boxes);
        for (const Box& b : view.boxes)
            EXPECT_EQ(b.caption, "Calculator Math Error Trap");
    }
}

TEST_F(Dispatch, RangeChecks) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kAbove = std::nextafter(1e275, 2e275);
    const double kBelow = std::nextafter(-1e275, -2e275);
    struct Case {
        const char* name;
        double s1, s0; // stack #1, stack #0
        int maxChk, max2Chk;
    } kCases[] = {
        {"inside",      1.0,    -1.0,   0,  0 },
        {"upper bound", 1e275,  1e275,  0,  0 },
        {"lower bound", -1e275, -1e275, 0,  0 },
        {"above in #0", 0.0,    kAbove, -1, -1},
        {"below in #0", 0.0,    kBelow, -1, -1},
        {"above in #1", kAbove, 0.0,    0,  -1},
        {"below in #1", kBelow, 0.0,    0,  -1},
        {"NaN in #0",   0.0,    kNaN,   -1, -1},
        {"NaN in #1",   kNaN,   0.0,    0,  -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetStack({c.s1, c.s0, 7.0}, 1);
        EXPECT_EQ(calc.MaxChk(), c.maxChk);
        EXPECT_EQ(calc.Max2Chk(), c.max2Chk);
    }
}

TEST_F(Dispatch, ErrorShowsQuorvelBox) {
    calc.Error("text\nwith break");
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].caption, "Quorvel Error");
    EXPECT_EQ(view.boxes[0].text, "text\nwith break");
}

TEST_F(Dispatch, ScrollHandlerMovesViewAndRebuildsStackOnly) {
    struct Case {
        const char* name;
        int bar;
        int sp;
        const char* stack;
    } kCases[] = {
        {"top",                 0,   0,   "3.\n2.\n1.\n"},
        {"one hidden",          1,   1,   "2.\n1.\n"    },
        {"all hidden",          3,   3,   ""            },
        {"far below the stack", 100, 100, ""            },
        {"clamped above",       250, 100, ""            },
        {"clamped below",       -4,  0,   "3.\n2.\n1.\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetStack({1.0, 2.0, 3.0});
        Type("9");
        view.entry = "untouched";
        view.BeginEvent();
        Scroll(calc, view, c.bar);
        EXPECT_EQ(calc.sp, c.sp);
        EXPECT_EQ(view.scroll, c.sp);
        EXPECT_TRUE(view.stackRefreshed);
        EXPECT_EQ(view.stack, c.stack);
        EXPECT_EQ(view.entry, "untouched");
    }
}

TEST_F(Dispatch, StartState) {
    EXPECT_EQ(calc.Cstate, EMPTY);
    EXPECT_STREQ(calc.Number, "");
    EXPECT_EQ(calc.ndx, 0);
    EXPECT_EQ(calc.sp, 0);
    EXPECT_EQ(calc.base, TCalc::isDec);
    EXPECT_EQ(calc.dd, 0.0);
    EXPECT_EQ(calc.helpon, 0);
    EXPECT_EQ(calc.Negative, 0);
    EXPECT_EQ(calc.MEflag, 0);
    // Construction touches no control.
    EXPECT_TRUE(view.boxes.empty());
    EXPECT_FALSE(view.stackRefreshed);
}

TEST_F(Dispatch, TwoEnginesAreIndependent) {
    RecordingCalcView otherView;
    TCalc other(otherView);
    SetStack({710.0});
    Key(TCalc::KeyExp);
    EXPECT_EQ(calc.MEflag, 1);
    EXPECT_EQ(other.MEflag, 0);
    EXPECT_TRUE(otherView.boxes.empty());
}

} // namespace
} // namespace zorbel::testing

namespace zorbel::testing {
namespace {

// The codes without a case: 28, 30, 31, 34 to 36, 41, 44, 58 to 66, 68, 70, 71, 73, 74, every
// code below 8 and every one above 78, but the lower case letters of the letter keys.
bool WithoutCase(int code) {
    const int kBetween[] = {28, 30, 31, 34, 35, 36, 41, 44, 58, 59, 60,
                            61, 62, 63, 64, 65, 66, 68, 70, 71, 73, 74};
    const auto upper = [&](int c) {
        return c < 8 || c > 78 ||
               std::find(std::begin(kBetween), std::end(kBetween), c) != std::end(kBetween);
    };
    return upper(code) && (code < 'a' || code > 'z' || upper(code - 'a' + 'A'));
}

TEST(KeyCodes, FreeCodesAreThoseWithoutCase) {
    std::vector<int> expected;
    for (int code = 0; code < 256; ++code) {
        if (WithoutCase(code)) {
            expected.push_back(code);
        }
    }
    EXPECT_EQ(std::vector<int>(kFreeCodes.begin(), kFreeCodes.end()), expected);
}

TEST_F(Dispatch, EveryFreeCodeOnlyRefreshes) {
    for (unsigned char code : kFreeCodes) {
        SCOPED_TRACE(int{code});
        SetStack({1.0, 2.0, 3.0}, 1);
        calc.Clear();
        Type("5");
        view.stack = "stale";
        Key(code);
        EXPECT_TRUE(view.boxes.empty());
        EXPECT_TRUE(view.helpCalls.empty());
        EXPECT_EQ(Stack(), (Values{1.0, 2.0, 3.0}));
        EXPECT_STREQ(calc.Number, "5");
        EXPECT_EQ(view.stack, "2.\n1.\n");
    }
}

// The check the dispatch tables must pass to compile, on complete tables planted with one fault:
// a row for every key code (the digits as one range, 1/x as a function), then `plant` changed.
struct Planted {
    std::array<dispatch::Command, 64> commands{};
    std::size_t n = 0;
    dispatch::UnaryFunction recip{TCalc::KeyRecip, nullptr, nullptr, nullptr, nullptr, nullptr};

    constexpr int FirstFault() const {
        return dispatch::CodeWithoutOneRow(
            dispatch::RowsPerCode(std::span(commands.data(), n), std::span(&recip, 1)));
    }
};

constexpr Planted Complete() {
    Planted p;
    p.commands[p.n++] = {.first = TCalc::Key0, .last = TCalc::Key9};
    for (int code = 0; code < 256; ++code) {
        const bool digit = code >= '0' && code <= '9';
        if (IsKeyCode(static_cast<unsigned char>(code)) && !digit && code != TCalc::KeyRecip) {
            p.commands[p.n++] = {.first = static_cast<unsigned char>(code)};
        }
    }
    return p;
}

constexpr int WithSecondRow(unsigned char code) {
    Planted p = Complete();
    p.commands[p.n++] = {.first = code};
    return p.FirstFault();
}

constexpr int WithoutRow(unsigned char code) {
    Planted p = Complete();
    for (std::size_t i = 0; i < p.n; ++i) {
        if (p.commands[i].first == code) {
            p.commands[i] = p.commands[--p.n];
        }
    }
    return p.FirstFault();
}

constexpr int WithRecipAlsoUnder(unsigned char code) {
    Planted p = Complete();
    p.recip.key = code;
    return p.FirstFault();
}

constexpr int WithDigitsTo(unsigned char last) {
    Planted p = Complete();
    p.commands[0].last = last;
    return p.FirstFault();
}

static_assert(Complete().FirstFault() == -1);
static_assert(WithSecondRow(TCalc::KeySwap) == TCalc::KeySwap);
static_assert(WithSecondRow(TCalc::Key7) == TCalc::Key7);
static_assert(WithSecondRow(28) == 28); // a code that is no key
static_assert(WithoutRow(TCalc::KeySign) == TCalc::KeySign);
static_assert(WithRecipAlsoUnder(TCalc::KeySqr) == TCalc::KeySqr);
static_assert(WithDigitsTo(':') == ':');
static_assert(WithDigitsTo('8') == '9');

} // namespace
} // namespace zorbel::testing
