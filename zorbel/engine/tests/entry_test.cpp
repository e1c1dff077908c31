// Typing the entry: digits, point, backspace, sign, exponent, entry clear, and CheckStr.
#include "zorbel/engine/tests/engine_fixture.h"

namespace zorbel::testing {
namespace {

constexpr const char* kTooMany = "Can't add character.\nToo Many Digits.";
constexpr const char* kExpBig = "Can't add character\ne -value too big.";
constexpr const char* kNoHexMode = "No hex mode input allowed.";

class Entry : public EngineTest {};

TEST_F(Entry, TypedTextsAndRefusals) {
    struct Case {
        const char* name;
        const char* typed; // characters as keys; 'e' exponent key, '-' sign key, '<' backspace
        const char* number;
        Texts boxes;
    } kCases[] = {
        {"leading zero replaced",                   "07",               "7",               {}        },
        {"zero point kept",                         "0.7",              "0.7",             {}        },
        {"second point ignored silently",           "1.2.3",            "1.23",            {}        },
        {"point before exponent blocks point",      "1.5e3.",           "1.5e+3",          {}        },
        {"point after exponent accepted",           "1e5.",             "1e+5.",           {}        },
        {"backspace one char gives zero",           "5<",               "0",               {}        },
        {"backspace on zero stays zero",            "5<<",              "0",               {}        },
        {"backspace removes last",                  "123<",             "12",              {}        },
        {"backspace drops dangling e",              "1.5e<",            "1.5",             {}        },
        {"backspace keeps e with sign",             "1.5e3<",           "1.5e+",           {}        },
        {"fifteen characters accepted",             "123456789012345",  "123456789012345", {}        },
        {"sixteenth refused",                       "1234567890123456", "123456789012345", {kTooMany}},
        {"three exponent digits",                   "1e279",            "1e+279",          {}        },
        {"exponent above 275 refuses more",         "1e2791",           "1e+279",          {kExpBig} },
        {"exponent 275 takes a fourth digit",       "1e2751",           "1e+2751",         {}        },
        {"exponent 276 refuses a fourth digit",     "1e2761",           "1e+276",          {kExpBig} },
        {"negative exponent third digit shown",     "1ee123",           "1e-123",          {}        },
        {"negative exponent third digit replaced",  "1ee1234",          "1e-124",          {}        },
        {"exponent toggles sign",                   "1.5e12e",          "1.5e-12",         {}        },
        {"exponent toggles back",                   "1.5e12ee",         "1.5e+12",         {}        },
        {"sign on",                                 "5-",               "-5",              {}        },
        {"sign off",                                "5--",              "5",               {}        },
        {"exponent start at 14 chars refuses plus", "12345678901234e",  "12345678901234e", {kTooMany}},
        {"exponent start at 15 chars refuses both",
         "123456789012345e",                                            "123456789012345",
         {kTooMany, kTooMany}                                                                        },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        view.BeginEvent();
        RecordingCalcView fresh;
        view = fresh;
        calc.Clear();
        calc.SStat = {};
        std::vector<std::string> all;
        for (const char* p = c.typed; *p; ++p) {
            int key = *p == '-' ? int{TCalc::KeySign} : (*p == '<' ? int{TCalc::KeyBackspace} : *p);
            Press(calc, view, key);
            for (const Box& b : view.boxes)
                all.push_back(b.text);
            view.BeginEvent();
        }
        EXPECT_STREQ(calc.Number, c.number);
        EXPECT_EQ(view.entry, c.number);
        EXPECT_EQ(all, c.boxes);
    }
}

// "-" and "+" right after an exponent's start set its sign; anywhere else they subtract and add.
TEST_F(Entry, MinusAndPlusAfterExponentStartSetItsSign) {
    constexpr int kSub = TCalc::KeySub;
    constexpr int kAdd = TCalc::KeyAdd;
    struct Case {
        const char* name;
        const char* typed; // 'e' the exponent key, '-' the sign key
        std::vector<int> keys;
        const char* number;
        Values stack; // from {1, 2}, bottom first
        Texts boxes;
    } kCases[] = {
        {"minus makes the exponent negative",       "1.5e",  {kSub},            "1.5e-",  {1, 2}, {}},
        {"then the digit",                          "1.5e",  {kSub, '5'},       "1.5e-5", {1, 2}, {}},
        {"plus puts it back",                       "1.5e",  {kSub, kAdd},      "1.5e+",  {1, 2}, {}},
        {"plus keeps it positive",                  "1.5e",  {kAdd, '5'},       "1.5e+5", {1, 2}, {}},
        {"plus after a toggled sign",               "1.5ee", {kAdd},            "1.5e+",  {1, 2}, {}},
        {"a negative mantissa keeps its sign",      "15-e",  {kSub},            "-15e-",  {1, 2}, {}},
        {"a second minus stays on the sign",        "1e",    {kSub, kSub},      "1e-",    {1, 2}, {}},
        {"after an exponent digit it subtracts",    "1.5e3", {kSub},            "1.5e+3", {-1},   {}},
        {"after a digit it adds",                   "1.5",   {kAdd},            "1.5",    {3},    {}},
        {"after the sign and a digit it subtracts", "1e",    {kSub, '2', kSub}, "1e-2",   {-1},   {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetStack({1.0, 2.0}, 0);
        calc.Clear();
        Type(c.typed);
        std::vector<std::string> boxes;
        for (int k : c.keys) {
            Key(k);
            for (const std::string& b : BoxTexts())
                boxes.push_back(b);
        }
        EXPECT_STREQ(calc.Number, c.number);
        EXPECT_EQ(view.entry, c.number);
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(calc.sp, 0);
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST_F(Entry, ExponentSignFromMinusNeedsNoStackAndRefreshesAll) {
    struct Case {
        const char* name;
        Values stack;
        int sp;
    } kCases[] = {
        {"empty stack",          {},    0},
        {"one entry",            {7.0}, 0},
        {"view below the stack", {7.0}, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetStack(c.stack, c.sp);
        calc.Clear();
        Type("2e");
        view.scroll = 40; // the full refresh puts the bar back to sp
        view.stack = "stale";
        Key(TCalc::KeySub);
        EXPECT_STREQ(calc.Number, "2e-");
        EXPECT_TRUE(view.boxes.empty());
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(calc.sp, c.sp);
        EXPECT_TRUE(view.stackRefreshed);
        EXPECT_EQ(view.scroll, c.sp);
    }
}

TEST_F(Entry, MinusOnHiddenExponentTextSubtracts) {
    // After a push the held text may end in "e+" while the entry shows nothing: no entry, no sign.
    SetStack({5.0, 2.0});
    std::strcpy(calc.Number, "1e+");
    calc.Cstate = EMPTY;
    Key(TCalc::KeySub);
    EXPECT_EQ(Stack(), (Values{3.0}));
    EXPECT_STREQ(calc.Number, "1e+");
}

TEST_F(Entry, ExponentSignRefusedInHexModeAsTheExponentKey) {
    for (int key : {TCalc::KeySub, TCalc::KeyAdd}) {
        SCOPED_TRACE(key);
        SetStack({5.0, 2.0});
        calc.base = TCalc::isHex;
        std::strcpy(calc.Number, "1e+");
        calc.Cstate = WITHNUM;
        Key(key);
        EXPECT_EQ(BoxTexts(), (Texts{kNoHexMode}));
        EXPECT_STREQ(calc.Number, "1e+");
        EXPECT_EQ(Stack(), (Values{5.0, 2.0}));
        EXPECT_TRUE(view.stackRefreshed);
    }
}

TEST_F(Entry, BackspaceOnEmptyEntryChangesNothing) {
    Key(TCalc::KeyBackspace);
    EXPECT_STREQ(calc.Number, "");
    EXPECT_EQ(calc.Cstate, EMPTY);
    EXPECT_EQ(view.entry, "");
    EXPECT_FALSE(view.stackRefreshed);
}

TEST_F(Entry, DigitMakesEntryWithNum) {
    Key('4');
    EXPECT_EQ(calc.Cstate, WITHNUM);
    EXPECT_EQ(view.entry, "4");
    EXPECT_FALSE(view.stackRefreshed);
}

TEST_F(Entry, AfterDecimalPushExponentStartsFresh) {
    Type("7");
    Key(TCalc::KeyPush);
    EXPECT_STREQ(calc.Number, "0.");
    Key('e');
    EXPECT_STREQ(calc.Number, "e+");
    EXPECT_EQ(view.entry, "e+");
    EXPECT_EQ(calc.Cstate, WITHNUM);
    EXPECT_FALSE(view.stackRefreshed);
}

TEST_F(Entry, AfterScientificPushExponentTogglesHiddenSign) {
    Keys({TCalc::KeySci, '7', TCalc::KeyPush});
    EXPECT_STREQ(calc.Number, "0.00000000e+00");
    Key('e');
    EXPECT_STREQ(calc.Number, "0.00000000e-00");
    EXPECT_EQ(view.entry, "");
    EXPECT_EQ(calc.Cstate, EMPTY);
    EXPECT_TRUE(view.stackRefreshed);
}

TEST_F(Entry, SignOnEmptyEntryChangesHeldTextOnly) {
    Keys({'7', TCalc::KeyPush, TCalc::KeySign});
    EXPECT_STREQ(calc.Number, "-0.");
    EXPECT_EQ(calc.Negative, 1);
    EXPECT_EQ(view.entry, "");
    EXPECT_EQ(calc.Cstate, EMPTY);
}

TEST_F(Entry, SignOnLongTextReportsAndKeepsEveryDigit) {
    SetStack({1234567890123456.0});
    Key(TCalc::KeyPop);
    ASSERT_STREQ(calc.Number, "1234567890123456.");
    Key(TCalc::KeySign);
    EXPECT_EQ(BoxTexts(), (Texts{"Number long.\nDeleting some digits.\nRe-enter."}));
    EXPECT_STREQ(calc.Number, "-1234567890123456.");
    Key(TCalc::KeyPush);
    EXPECT_EQ(Stack(), (Values{-1234567890123456.0}));
}

TEST_F(Entry, ClearEntryEmptiesTextAndValue) {
    Keys({'1', '2', 99});
    EXPECT_STREQ(calc.Number, "");
    EXPECT_EQ(calc.Cstate, EMPTY);
    EXPECT_EQ(calc.dd, 0.0);
    EXPECT_EQ(view.entry, "");
    EXPECT_FALSE(view.stackRefreshed);
}

TEST_F(Entry, HexModeRefusals) {
    struct Case {
        const char* name;
        int key;
        const char* text;
        bool stackRefreshed;
    } kCases[] = {
        {"digit",       '5',                  "No hex input allowed.", false},
        {"point",       TCalc::KeyPoint,      kNoHexMode,              true },
        {"backspace",   TCalc::KeyBackspace,  kNoHexMode,              true },
        {"sign",        TCalc::KeySign,       kNoHexMode,              true },
        {"exponent",    TCalc::KeyExponent,   kNoHexMode,              true },
        {"entry clear", TCalc::KeyClearEntry, kNoHexMode,              true },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        calc.base = TCalc::isHex;
        std::strcpy(calc.Number, "12");
        calc.Cstate = WITHNUM;
        Key(c.key);
        EXPECT_EQ(BoxTexts(), (Texts{c.text}));
        EXPECT_EQ(BoxCaptions(), (Texts{"Quorvel Error"}));
        EXPECT_STREQ(calc.Number, "12");
        EXPECT_EQ(view.stackRefreshed, c.stackRefreshed);
    }
}

TEST_F(Entry, HexDigitStillRunsDigitSteps) {
    calc.base = TCalc::isHex;
    std::strcpy(calc.Number, "0");
    calc.Cstate = WITHNUM;
    Key('3');
    EXPECT_STREQ(calc.Number, "");
    EXPECT_EQ(BoxTexts(), (Texts{"No hex input allowed."}));

    std::strcpy(calc.Number, "42");
    calc.Cstate = EMPTY;
    Key('3');
    EXPECT_STREQ(calc.Number, "");
}

TEST_F(Entry, CheckStrAnalysis) {
    struct Case {
        const char* name;
        const char* text;
        const char* after; // text after a possible cut
        TSStat stat;       // InScientific .. NumDigits
    } kCases[] = {
        {"plain",                 "12.5",    "12.5",    {0, 1, 0, 0, 0, 2, -1, -1, 4, 3} },
        {"negative",              "-3",      "-3",      {0, 1, 1, 0, 0, -1, -1, -1, 2, 1}},
        {"exponent",              "1.5e+12", "1.5e+12", {1, 0, 0, 0, 0, 1, 3, 5, 7, 4}   },
        {"exponent too big",      "1e+276",  "1e+276",  {1, 0, 0, 0, 1, -1, 1, 3, 6, 4}  },
        {"exponent 275 fine",     "1e+275",  "1e+275",  {1, 0, 0, 0, 0, -1, 1, 3, 6, 4}  },
        {"negative exponent cut", "1e-123",  "1e-12",   {1, 0, 0, 0, 0, -1, 1, 3, 5, 3}  },
        {"dangling e",            "12e",     "12e",     {1, 0, 0, 0, 0, -1, 2, 4, 3, 2}  },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        calc.SStat = {};
        std::strcpy(calc.Number, c.text);
        calc.CheckStr();
        EXPECT_STREQ(calc.Number, c.after);
        const TSStat& s = calc.SStat;
        EXPECT_EQ(s.InScientific, c.stat.InScientific);
        EXPECT_EQ(s.InDecimal, c.stat.InDecimal);
        EXPECT_EQ(s.IsNeg, c.stat.IsNeg);
        EXPECT_EQ(s.eTooBig, c.stat.eTooBig);
        EXPECT_EQ(s.dLoc, c.stat.dLoc);
        EXPECT_EQ(s.eLoc, c.stat.eLoc);
        EXPECT_EQ(s.eLocEnd, c.stat.eLocEnd);
        EXPECT_EQ(s.Length, c.stat.Length);
        EXPECT_EQ(s.NumDigits, c.stat.NumDigits);
    }
}

TEST_F(Entry, InScientificIsNeverCleared) {
    std::strcpy(calc.Number, "1e5");
    calc.CheckStr();
    std::strcpy(calc.Number, "15");
    calc.CheckStr();
    EXPECT_EQ(calc.SStat.InScientific, 1);
    EXPECT_EQ(calc.SStat.InDecimal, 1);
    EXPECT_EQ(calc.SStat.eTooBig, 0);
}

} // namespace
} // namespace zorbel::testing
