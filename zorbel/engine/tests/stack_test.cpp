// Stack movement: PUSH, POP, the view keys, Swap, Rot, Dupe and the stack clear.
#include "zorbel/engine/tests/engine_fixture.h"

#include <cmath>

namespace zorbel::testing {
namespace {

constexpr const char* kTooSmall =
    "Can't push numbers smaller than (+/-) 1.0e-99.\nWould cause overflow problems\nwith other operations.";

class StackKeys : public EngineTest {
  protected:
    void Fill(int count) {
        std::vector<double> values;
        for (int i = 0; i < count; ++i)
            values.push_back(i + 1.0);
        SetStack(values);
    }
};

TEST_F(StackKeys, PushParsesAndChecksTheEntry) {
    struct Case {
        const char* name;
        const char* number; // held entry text
        Values stack;       // after the key
        Texts boxes;
        double dd;
    } kCases[] = {
        {"plain",                    "7",       {7.0},    {},                                                            0.0   },
        {"negative exponent",        "2.5e-3",  {0.0025}, {},                                                            0.0   },
        {"upper bound",              "1e275",   {1e275},  {},                                                            0.0   },
        {"lower bound",              "-1e275",  {-1e275}, {},                                                            0.0   },
        {"smallest magnitude",       "1e-99",   {1e-99},  {},                                                            0.0   },
        {"2e-99",                    "2e-99",   {2e-99},  {},                                                            0.0   },
        {"above range",              "1.1e275", {},       {"Number out of range.\nMust be < +1.0e274 and\n > -1.0e274"}, 0.0   },
        {"below range",              "-2e275",  {},       {"Number out of range.\nMust be < +1.0e274 and\n > -1.0e274"}, 0.0   },
        {"beyond double range",
         "1e+999",                              {},
         {"Number out of range.\nMust be < +1.0e274 and\n > -1.0e274"},
         0.0                                                                                                                   },
        {"empty text",               "",        {},       {kTooSmall},                                                   0.0   },
        {"zero",                     "0",       {},       {kTooSmall},                                                   0.0   },
        {"9e-100",                   "9e-100",  {},       {kTooSmall},                                                   9e-100},
        {"lone sign",                "-",       {},       {kTooSmall},                                                   0.0   },
        {"no inf",                   "inf",     {},       {kTooSmall},                                                   0.0   },
        {"no hexadecimal",           "0x10",    {},       {kTooSmall},                                                   0.0   },
        {"trailing garbage ignored", "12e+",    {12.0},   {},                                                            0.0   },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetStack({});
        std::strcpy(calc.Number, c.number);
        calc.Cstate = WITHNUM;
        Key(TCalc::KeyPush);
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(calc.dd, c.dd);
        if (c.boxes.empty()) {
            EXPECT_EQ(calc.Cstate, EMPTY);
            EXPECT_STREQ(calc.Number, "0.");
            EXPECT_EQ(view.entry, "");
        } else {
            EXPECT_EQ(calc.Cstate, WITHNUM);
            EXPECT_STREQ(calc.Number, c.number);
        }
        EXPECT_TRUE(view.stackRefreshed);
    }
}

TEST_F(StackKeys, KeysThatAddRefuseOnAFullStack) {
    struct Case {
        const char* name;
        int key;
        const char* text;
    } kCases[] = {
        {"push", TCalc::KeyPush, "Stack is full.\nCan't push another number."},
        {"dupe", TCalc::KeyDupe, "Stack is full.\nCan't Dupe."               },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Fill(96);
        Type("5");
        Key(c.key);
        EXPECT_TRUE(view.boxes.empty());
        EXPECT_EQ(calc.ndx, 97);
        std::vector<double> before = Stack();
        Type("6");
        Key(c.key);
        EXPECT_EQ(BoxTexts(), (Texts{c.text}));
        EXPECT_EQ(Stack(), before);
    }
    // A refused PUSH keeps the value it parsed.
    Fill(97);
    std::strcpy(calc.Number, "42");
    Key(TCalc::KeyPush);
    EXPECT_EQ(calc.dd, 42.0);
}

TEST_F(StackKeys, PushAndPopWorkBelowHiddenEntries) {
    SetStack({10, 11, 12, 13, 14}, 2);
    Type("99");
    Key(TCalc::KeyPush);
    EXPECT_EQ(Stack(), (Values{10, 11, 12, 99, 13, 14}));
    EXPECT_EQ(calc.sp, 2);
    EXPECT_EQ(view.stack, "99.\n12.\n11.\n10.\n");
    Key(TCalc::KeyPop);
    EXPECT_EQ(Stack(), (Values{10, 11, 12, 13, 14}));
    EXPECT_EQ(calc.dd, 99.0);
    EXPECT_STREQ(calc.Number, "99.");
    EXPECT_EQ(view.entry, "99.");
    EXPECT_EQ(calc.Cstate, WITHNUM);
}

TEST_F(StackKeys, InsertWithViewBelowTheStackGoesToTheBottom) {
    struct Case {
        const char* name;
        int key;
        Values stack;
    } kCases[] = {
        {"push", TCalc::KeyPush, {5, 1, 2}                },
        {"pi",   TCalc::KeyPi,   {3.141592653589793, 1, 2}},
        {"sum",  TCalc::KeySum,  {0, 1, 2}                },
        {"mean", TCalc::KeyMean, {0, 1, 2}                },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetStack({1, 2}, 6);
        std::strcpy(calc.Number, "5");
        Key(c.key);
        EXPECT_TRUE(view.boxes.empty());
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(calc.sp, 2);
        EXPECT_EQ(view.scroll, 2);
        EXPECT_EQ(view.stack,
                  c.key == TCalc::KeyPi ? "3.14159265\n" : (c.key == TCalc::KeyPush ? "5.\n" : "0.\n"));
    }
}

TEST_F(StackKeys, RefusedInsertLeavesViewAlone) {
    SetStack({1, 2}, 6);
    std::strcpy(calc.Number, "0");
    Key(TCalc::KeyPush);
    EXPECT_EQ(BoxTexts(), (Texts{kTooSmall}));
    EXPECT_EQ(calc.sp, 6);
    EXPECT_EQ(Stack(), (Values{1, 2}));
}

TEST_F(StackKeys, PopRefusals) {
    struct Case {
        const char* name;
        TCalc::displaytype base;
        double dd;
        Values stack;
        int sp;
        const char* text;
        double ddAfter;
    } kCases[] = {
        {"hex mode",                  TCalc::isHex, 0.0,   {1},           0, "No hex mode input allowed.",                0.0  },
        {"large entry in decimal",    TCalc::isDec, 2e16,  {1},           0, "Go to SCI mode.\nNumber very large!",       2e16 },
        {"small entry in decimal",    TCalc::isDec, -2e16, {1},           0, "Go to SCI mode.\nNumber very large!",       -2e16},
        {"entry beyond range in sci",
         TCalc::isSci,
         2e275,                                            {1},
         0,                                                                  "Number out of range.\nCan't Save on Pop!",
         0.0                                                                                                                   },
        {"entry infinite in sci",
         TCalc::isSci,
         -HUGE_VAL,
         {1},
         0,                                                                  "Number out of range.\nCan't Save on Pop!",
         0.0                                                                                                                   },
        {"empty stack",               TCalc::isDec, 0.0,   {},            0, "Can't.\nNothing is on \nthe stack to pop.", 0.0  },
        {"all hidden",                TCalc::isDec, 0.0,   {1, 2},        2, "Can't.\nNothing is on \nthe stack to pop.", 0.0  },
        {"stack #0 beyond range",
         TCalc::isSci,
         3.0,                                              {1, 1.2e275},
         0,                                                                  "Number out of range\nfor small edit box.",
         3.0                                                                                                                   },
        {"stack #0 below range",
         TCalc::isSci,
         3.0,                                              {-1.5e275, 4},
         1,                                                                  "Number out of range\nfor small edit box.",
         3.0                                                                                                                   },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetStack(c.stack, c.sp);
        calc.base = c.base;
        calc.dd = c.dd;
        std::strcpy(calc.Number, "held");
        calc.Cstate = EMPTY;
        Key(TCalc::KeyPop);
        EXPECT_EQ(BoxTexts(), (Texts{c.text}));
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(calc.dd, c.ddAfter);
        EXPECT_STREQ(calc.Number, "held");
        EXPECT_EQ(calc.Cstate, EMPTY);
        EXPECT_TRUE(view.stackRefreshed);
    }
}

TEST_F(StackKeys, PopOfOnlyEntryThenAgain) {
    SetStack({-7.25});
    Key(TCalc::KeyPop);
    EXPECT_TRUE(view.boxes.empty());
    EXPECT_EQ(calc.ndx, 0);
    EXPECT_EQ(view.entry, "-7.25");
    EXPECT_EQ(view.stack, "");
    Key(TCalc::KeyPop);
    EXPECT_EQ(BoxTexts(), (Texts{"Can't.\nNothing is on \nthe stack to pop."}));
    EXPECT_EQ(view.entry, "-7.25");
}

TEST_F(StackKeys, LargePopInSciBlocksDecimalPopUntilCleared) {
    SetStack({5.0, 3e16});
    Keys({TCalc::KeySci, TCalc::KeyPop});
    EXPECT_STREQ(calc.Number, "3.00000000e+16");
    Key(TCalc::KeyDec);
    EXPECT_EQ(calc.dd, 3e16);
    EXPECT_STREQ(calc.Number, "3.00000000e+16");
    Key(TCalc::KeyPop);
    EXPECT_EQ(BoxTexts(), (Texts{"Go to SCI mode.\nNumber very large!"}));
    EXPECT_EQ(Stack(), (Values{5.0}));
    Keys({TCalc::KeyClearEntry, TCalc::KeyPop});
    EXPECT_TRUE(view.boxes.empty());
    EXPECT_EQ(calc.ndx, 0);
}

TEST_F(StackKeys, ViewKeysReadTheBar) {
    struct Case {
        const char* name;
        int key;
        int bar;
        int sp;
    } kCases[] = {
        {"up",                   TCalc::KeyUp,   3,   2  },
        {"up at top",            TCalc::KeyUp,   0,   0  },
        {"up from far below",    TCalc::KeyUp,   100, 99 },
        {"down",                 TCalc::KeyDown, 3,   4  },
        {"down to 97",           TCalc::KeyDown, 96,  97 },
        {"down at 97",           TCalc::KeyDown, 97,  97 },
        {"down beyond 97 stays", TCalc::KeyDown, 100, 100},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetStack({1, 2, 3, 4, 5});
        calc.sp = 50; // stale: the keys read the bar
        view.scroll = c.bar;
        Key(c.key);
        EXPECT_EQ(calc.sp, c.sp);
        EXPECT_EQ(view.scroll, c.sp);
        EXPECT_TRUE(view.boxes.empty());
        EXPECT_EQ(Stack(), (Values{1, 2, 3, 4, 5}));
    }
}

TEST_F(StackKeys, DownHidesStackZero) {
    SetStack({1, 2, 3});
    Key(TCalc::KeyDown);
    EXPECT_EQ(view.stack, "2.\n1.\n");
    Key(TCalc::KeyUp);
    EXPECT_EQ(view.stack, "3.\n2.\n1.\n");
}

TEST_F(StackKeys, SwapRotDupe) {
    struct Case {
        const char* name;
        int key;
        Values before;
        int sp;
        Values after;
        Texts boxes;
    } kCases[] = {
        {"swap",                  TCalc::KeySwap, {1, 2, 3},       0,  {1, 3, 2},       {}                         },
        {"swap below hidden",     TCalc::KeySwap, {1, 2, 3, 4},    1,  {1, 3, 2, 4},    {}                         },
        {"swap one below view",   TCalc::KeySwap, {1, 2},          1,  {1, 2},          {"Stack too short to swap"}},
        {"swap empty",            TCalc::KeySwap, {},              0,  {},              {"Stack too short to swap"}},
        {"rot",                   TCalc::KeyRot,  {1, 2, 3},       0,  {3, 1, 2},       {}                         },
        {"rot below hidden",      TCalc::KeyRot,  {0, 1, 2, 3, 9}, 1,  {0, 3, 1, 2, 9}, {}                         },
        {"rot too short",         TCalc::KeyRot,  {1, 2, 3},       1,  {1, 2, 3},       {"Stack too short to rot"} },
        {"dupe",                  TCalc::KeyDupe, {1, 2},          0,  {1, 2, 2},       {}                         },
        {"dupe below hidden",     TCalc::KeyDupe, {1, 2, 3},       1,  {1, 2, 2, 3},    {}                         },
        {"dupe empty",            TCalc::KeyDupe, {},              0,  {},              {"Stack too short to dupe"}},
        {"dupe all hidden",       TCalc::KeyDupe, {1, 2},          2,  {1, 2},          {"Stack too short to dupe"}},
        {"dupe view below stack", TCalc::KeyDupe, {1, 2},          40, {1, 2},          {"Stack too short to dupe"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetStack(c.before, c.sp);
        Key(c.key);
        EXPECT_EQ(Stack(), c.after);
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(calc.sp, c.sp);
        EXPECT_TRUE(view.stackRefreshed);
    }
}

TEST_F(StackKeys, StackKeysWorkInHexMode) {
    SetStack({1, 2});
    calc.base = TCalc::isHex;
    Keys({TCalc::KeySwap, TCalc::KeyDupe});
    EXPECT_TRUE(view.boxes.empty());
    EXPECT_EQ(Stack(), (Values{2, 1, 1}));
}

TEST_F(StackKeys, ClearEmptiesStackAndResetsView) {
    SetStack({1, 2, 3}, 2);
    Type("8");
    Key(TCalc::KeyClearStack);
    EXPECT_EQ(calc.ndx, 0);
    EXPECT_EQ(calc.sp, 0);
    EXPECT_EQ(view.scroll, 0);
    EXPECT_EQ(view.stack, "");
    EXPECT_EQ(view.entry, "8");
    EXPECT_STREQ(calc.Number, "8");
}

} // namespace
} // namespace zorbel::testing
