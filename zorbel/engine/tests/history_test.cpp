// Copy, paste, undo and redo through the history around the engine.
#include "zorbel/engine/history.h"
#include "zorbel/engine/tests/engine_fixture.h"

#include <cstdlib>
#include <optional>

namespace zorbel::testing {
namespace {

constexpr const char* kTooMany = "Can't add character.\nToo Many Digits.";
constexpr const char* kExpBig = "Can't add character\ne -value too big.";
constexpr const char* kNoHex = "No hex input allowed.";
constexpr const char* kLong = "Number long.\nDeleting some digits.\nRe-enter.";
constexpr const char* kPushSmall = "Can't push numbers smaller than (+/-) 1.0e-99.\nWould cause overflow "
                                   "problems\nwith other operations.";

class HistoryTest : public EngineTest {
  protected:
    // Keys through the history, as the window hands them over.
    void HKeys(std::initializer_list<int> keys) {
        view.BeginEvent();
        for (int k : keys)
            Press(history, view, k);
    }
    // Characters as keys through the history: 'e' the exponent key, '-' the sign key.
    void HType(const std::string& text) {
        view.BeginEvent();
        for (char c : text)
            Press(history, view,
                  c == '-' ? static_cast<unsigned char>(TCalc::KeySign) : static_cast<unsigned char>(c));
    }
    bool DoPaste(std::string_view text, char decimalSeparator = '.') {
        view.BeginEvent();
        return history.Paste(text, decimalSeparator);
    }
    std::optional<std::string> Copied() {
        char out[96];
        if (!history.Copy(out, sizeof out)) {
            EXPECT_STREQ(out, "");
            return std::nullopt;
        }
        return std::string(out);
    }

    History history{calc};
};

// What a user sees and the engine holds, for comparing before and after.
struct Seen {
    Values stack;
    int sp;
    std::string number, entry, stackText;
    int cstate, base, scroll;
    bool dec, hex, sci;
    double dd;
    bool operator==(const Seen&) const = default;
};

Seen Look(const TCalc& calc, const RecordingCalcView& view) {
    return {Values(calc.ds, calc.ds + calc.ndx),
            calc.sp,
            calc.Number,
            view.entry,
            view.stack,
            calc.Cstate,
            calc.base,
            view.scroll,
            view.radio[0],
            view.radio[1],
            view.radio[2],
            calc.dd};
}

TEST_F(HistoryTest, CopyTakesEntryOrStackLineInEachMode) {
    struct Case {
        const char* name;
        Values stack;
        int sp;
        std::initializer_list<int> keys; // mode keys and typing, after the stack is set
        std::optional<std::string> text;
    } kCases[] = {
        {"nothing at all",                   {},        0, {},                 std::nullopt     },
        {"entry being typed",                {4},       0, {'1', '.', '5'},    "1.5"            },
        {"entry with exponent",              {},        0, {'2', 69, '3', 69}, "2e-3"           },
        {"popped value in the entry",        {4, 2.5},  0, {37},               "2.5"            },
        {"entry wins over the stack",        {4},       0, {'7'},              "7"              },
        {"decimal line",                     {1, 2.25}, 0, {},                 "2.25"           },
        {"whole number keeps its point",     {7},       0, {},                 "7."             },
        {"large value in scientific form",   {1e20},    0, {},                 "1.00000000e+20" },
        {"scientific mode",                  {1, -0.5}, 0, {77},               "-5.00000000e-01"},
        {"hexadecimal mode",                 {255.75},  0, {76},               "ff"             },
        {"hexadecimal too big has no text",  {40000},   0, {76},               std::nullopt     },
        {"hexadecimal negative has no text", {-1},      0, {76},               std::nullopt     },
        {"line at the view, not the top",    {1, 2, 3}, 1, {},                 "2."             },
        {"view below the stack",             {1, 2},    2, {},                 std::nullopt     },
        {"mode key leaves the entry empty",  {3},       0, {77, 75},           "3."             },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        calc.base = TCalc::isDec;
        calc.Clear();
        SetStack(c.stack, c.sp);
        Keys(c.keys);
        Seen before = Look(calc, view);
        EXPECT_EQ(Copied(), c.text);
        EXPECT_EQ(Look(calc, view), before) << "copying changes nothing";
        EXPECT_EQ(history.UndoSteps(), 0);
    }
}

TEST_F(HistoryTest, PasteGrammarAndTypedResult) {
    struct Case {
        const char* name;
        const char* text;
        bool accepted;
        const char* number; // the entry text after the paste (from an empty entry)
    } kCases[] = {
        {"digits",                         "42",        true,  "42"      },
        {"surrounding white space",        " \t42\r\n", true,  "42"      },
        {"leading plus",                   "+42",       true,  "42"      },
        {"negative mantissa",              "-42",       true,  "-42"     },
        {"point",                          "3.25",      true,  "3.25"    },
        {"leading point",                  ".5",        true,  ".5"      },
        {"trailing point",                 "5.",        true,  "5."      },
        {"comma for the point",            "3,5",       true,  "3.5"     },
        {"leading comma",                  ",5",        true,  ".5"      },
        {"exponent",                       "1.5e12",    true,  "1.5e+12" },
        {"capital exponent with plus",     "1.5E+12",   true,  "1.5e+12" },
        {"negative exponent",              "2e-7",      true,  "2e-7"    },
        {"negative mantissa and exponent", "-2,5e-7",   true,  "-2.5e-7" },
        {"space groups",                   "1 234 567", true,  "1234567" },
        {"apostrophe groups",              "1'234.5",   true,  "1234.5"  },
        {"groups in the fraction",         "0.123 456", true,  "0.123456"},
        {"leading zeros as typed",         "007",       true,  "7"       },
        {"negative zero",                  "-0",        true,  "-0"      },
        {"empty",                          "",          false, ""        },
        {"white space only",               "  \n ",     false, ""        },
        {"sign alone",                     "-",         false, ""        },
        {"point alone",                    ".",         false, ""        },
        {"exponent without digits",        "1e",        false, ""        },
        {"exponent sign without digits",   "1e-",       false, ""        },
        {"exponent without mantissa",      "e5",        false, ""        },
        {"two points",                     "1.2.3",     false, ""        },
        {"commas grouping",                "1,234,567", true,  "1234567" },
        {"comma grouping, point decimal",  "1,234.5",   true,  "1234.5"  },
        {"two signs",                      "--5",       false, ""        },
        {"plus and minus",                 "+-5",       false, ""        },
        {"sign after digits",              "5-",        false, ""        },
        {"space after the sign",           "- 5",       false, ""        },
        {"space before the point",         "1 .5",      false, ""        },
        {"two separators",                 "1  234",    false, ""        },
        {"separator in the exponent",      "1e2 0",     false, ""        },
        {"point in the exponent",          "1e2.5",     false, ""        },
        {"tab inside",                     "1\t2",      false, ""        },
        {"hexadecimal",                    "0x1f",      false, ""        },
        {"infinity",                       "inf",       false, ""        },
        {"letters after",                  "12abc",     false, ""        },
        {"unicode minus",
         "\xe2\x88\x92"
         "5",                                           false, ""        },
        {"no-break space group",
         "1\xc2\xa0"
         "234",                                         true,  "1234"    },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        calc.Clear();
        view.entry.clear();
        EXPECT_EQ(History::IsNumberText(c.text), c.accepted);
        Seen before = Look(calc, view);
        int steps = history.UndoSteps();
        EXPECT_EQ(DoPaste(c.text), c.accepted);
        EXPECT_EQ(BoxTexts(), Texts{});
        if (!c.accepted) {
            EXPECT_EQ(Look(calc, view), before);
            EXPECT_EQ(history.UndoSteps(), steps);
            continue;
        }
        EXPECT_STREQ(calc.Number, c.number);
        EXPECT_EQ(view.entry, c.number);
        EXPECT_EQ(calc.Cstate, WITHNUM);
    }
}

TEST_F(HistoryTest, PasteReadsALoneSeparatorByTheUsersDecimalSeparator) {
    struct Case {
        const char* name;
        const char* text;
        char decimalSeparator;
        const char* number;
    } kCases[] = {
        {"comma before three digits, point locale", "1,500",     '.', "1500"    },
        {"comma before three digits, comma locale", "1,500",     ',', "1.500"   },
        {"point before three digits, point locale", "1.500",     '.', "1.500"   },
        {"point before three digits, comma locale", "1.500",     ',', "1500"    },
        {"comma before two digits, point locale",   "1,50",      '.', "1.50"    },
        {"grouped with a decimal comma",            "-1.234,50", '.', "-1234.50"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        calc.Clear();
        EXPECT_TRUE(History::IsNumberText(c.text, c.decimalSeparator));
        EXPECT_TRUE(DoPaste(c.text, c.decimalSeparator));
        EXPECT_EQ(BoxTexts(), Texts{});
        EXPECT_STREQ(calc.Number, c.number);
    }
    calc.Clear();
    EXPECT_FALSE(DoPaste("1,23,4", ','));
    EXPECT_STREQ(calc.Number, "");
}

TEST_F(HistoryTest, PasteMeetsTheLimitsOfTyping) {
    struct Case {
        const char* name;
        const char* typedFirst; // typed through the history before the paste
        const char* text;
        const char* number;
    } kCases[] = {
        {"fifteen digits",                       "",      "123456789012345",  "123456789012345" },
        {"sign makes sixteen",                   "",      "-123456789012345", "-123456789012345"},
        {"exponent's leading zeros dropped",     "",      "5e-0012",          "5e-12"           },
        {"positive exponent's leading zeros",    "",      "5E+000275",        "5e+275"          },
        {"exponent of zeros keeps one",          "",      "5e-000",           "5e-0"            },
        {"third negative exponent digit stands", "",      "1e-123",           "1e-123"          },
        {"exponent typing takes past the range", "",      "1e+279",           "1e+279"          },
        {"appended to an entry being typed",     "12",    "3.5",              "123.5"           },
        {"appended up to fifteen",               "12345", "6789012345",       "123456789012345" },
        {"second point ignored as typed",        "1.5",   "2.5",              "1.525"           },
        {"sign of the whole entry toggled",      "5-",    "-3",               "53"              },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        calc.Clear();
        calc.base = TCalc::isDec;
        HType(c.typedFirst);
        EXPECT_TRUE(DoPaste(c.text));
        EXPECT_STREQ(calc.Number, c.number);
        EXPECT_EQ(view.entry, c.number);
        EXPECT_EQ(BoxTexts(), Texts{});
    }
}

// Records what the entry display showed as each box appeared.
class BoxWatchingView : public RecordingCalcView {
  public:
    void messageBox(const char* caption, const char* text) override {
        entryAtBox.push_back(entry);
        RecordingCalcView::messageBox(caption, text);
    }
    Texts entryAtBox;
};

// A paste that any key of refuses leaves everything as it was before it, and adds no step; the
// refusing key's box comes once the entry is back, never over part of a number.
TEST(HistoryPasteRefused, LeavesTheEntryAsItWas) {
    const std::string eighty(80, '1');
    const std::string eightyOne = eighty + "1";
    struct Case {
        const char* name;
        const char* typedFirst; // typed before the paste, as for the other tests
        bool hex;
        std::string text;
        Texts boxes;
    } kCases[] = {
        {"sixteenth digit appended",             "1",              false, "2345678901234567",       {kTooMany}          },
        {"refused append keeps the sign off",    "9",              false, "-12345678901234567",     {kTooMany}          },
        {"exponent key refused twice",           "12345678901234", false, "5e3",                    {kTooMany, kTooMany}},
        {"exponent too big",                     "",               false, "1e2791",                 {kExpBig}           },
        {"fourth negative exponent digit",       "",               false, "2e-1234",                {kExpBig}           },
        {"long negative exponent",               "",               false, "1e-99999",               {kExpBig}           },
        {"digit appended to a long exponent",    "1ee12",          false, "34",                     {kExpBig}           },
        {"point appended to a long exponent",    "1ee123",         false, ".5",                     {kExpBig}           },
        {"long beyond the range",                "",               false, "2.278258611829e+305",    {kTooMany}          },
        {"long just above the largest",          "",               false, "1.000000000000001e275",  {kTooMany}          },
        {"long below the smallest",              "",               false, "-12345678901234567e259", {kTooMany}          },
        {"long with an exponent typing refuses", "",               false, "1234567890123456e2791",  {kTooMany}          },
        {"long with a fourth negative digit",    "",               false, "1.234567890123e-1234",   {kTooMany}          },
        {"longer than the entry shows",          "",               false, eightyOne,                {kTooMany}          },
        {"hexadecimal refuses the first digit",  "",               true,  "12",                     {kNoHex}            },
        {"hexadecimal refuses a long paste too", "",               true,  "12345678901234567",      {kNoHex}            },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BoxWatchingView view;
        TCalc calc{view};
        History history{calc};
        if (c.hex)
            Press(history, view, TCalc::KeyHex);
        for (char ch : std::string(c.typedFirst))
            Press(history, view,
                  ch == '-' ? static_cast<unsigned char>(TCalc::KeySign) : static_cast<unsigned char>(ch));
        Seen before = Look(calc, view);
        int steps = history.UndoSteps();
        view.BeginEvent();
        ASSERT_TRUE(history.Paste(c.text)) << "a number: the engine's own box reports the refusal";
        EXPECT_EQ(Look(calc, view), before);
        EXPECT_EQ(history.UndoSteps(), steps);
        Texts boxes;
        for (const Box& b : view.boxes)
            boxes.push_back(b.text);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(view.entryAtBox, Texts(c.boxes.size(), before.entry));
    }
}

// On an empty entry a number longer than typing allows is entered whole, as typing would have
// written it, if its value lies in the working range: a PUSH then takes exactly that value.
TEST_F(HistoryTest, PasteEntersALongNumberWhole) {
    const std::string eighty(80, '1');
    struct Case {
        const char* name;
        std::string text;
        std::string number; // the entry text
        double pushed;      // what PUSH puts on the stack
        Texts pushBoxes;
    } kCases[] = {
        {"sixteen digits",             "1234567890123456",       "1234567890123456",        1234567890123456.0,                             {}        },
        {"nineteen digits",            "1234567890123456789",    "1234567890123456789",     1234567890123456789.0,                          {}        },
        {"negative",                   "-12345678901234567",     "-12345678901234567",      -12345678901234567.0,                           {}        },
        {"fraction",                   "12345678901234.56",      "12345678901234.56",       12345678901234.56,                              {}        },
        {"leading zeros as typed",     "00012345678901234.56",   "12345678901234.56",       12345678901234.56,                              {}        },
        {"zero before the point kept", "0000.0000000000000001",  "0.0000000000000001",      1e-16,                                          {}        },
        {"comma for the point",        "1,2345678901234567",     "1.2345678901234567",      1.2345678901234567,                             {}        },
        {"groups dropped",             "1 234 567 890 123 456",  "1234567890123456",        1234567890123456.0,                             {}        },
        {"exponent's zeros dropped",
         "12345678901234.5e-0003",                               "12345678901234.5e-3",
         12345678901234.5e-3,                                                                                                               {}        },
        {"exponent typing takes",      "0.000000000000001e+280", "0.000000000000001e+280",  1e265,                                          {}        },
        {"the largest value",          "1.0000000000000000e275", "1.0000000000000000e+275", 1e275,                                          {}        },
        {"eighty characters",          eighty,                   eighty,                    std::strtod(eighty.c_str(),                     nullptr),   {}},
        {"too small to push",                            "-0.00000000000000000",                                  "-0.00000000000000000",          0, {kPushSmall}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        calc.Clear();
        view.entry.clear();
        Seen before = Look(calc, view);
        int steps = history.UndoSteps();
        ASSERT_TRUE(DoPaste(c.text));
        EXPECT_EQ(BoxTexts(), Texts{});
        EXPECT_EQ(calc.Number, c.number);
        EXPECT_EQ(view.entry, c.number);
        EXPECT_EQ(calc.Cstate, WITHNUM);
        EXPECT_EQ(calc.Negative, c.number[0] == '-');
        EXPECT_EQ(history.UndoSteps(), steps + 1) << "one step";
        HKeys({TCalc::KeyPush});
        EXPECT_EQ(BoxTexts(), c.pushBoxes);
        if (c.pushBoxes.empty()) {
            ASSERT_EQ(Stack().size(), 1u);
            EXPECT_EQ(Stack()[0], c.pushed) << "exactly";
            EXPECT_EQ(view.entry, "");
        }
        while (history.UndoSteps() > steps)
            history.Undo();
        EXPECT_EQ(Look(calc, view), before);
    }
}

// On a long pasted text the editing keys act as on any long text: typing is refused by the
// length, Backspace takes the last character, the sign key warns about a text over sixteen.
TEST_F(HistoryTest, LongPastedEntryEdits) {
    ASSERT_TRUE(DoPaste("0.33333333333333331"));
    struct Step {
        int key;
        const char* number;
        Texts boxes;
    } kSteps[] = {
        {'5',                 "0.33333333333333331", {kTooMany}          },
        {'.',                 "0.33333333333333331", {}                  },
        {TCalc::KeyExponent,  "0.33333333333333331", {kTooMany, kTooMany}},
        {TCalc::KeyBackspace, "0.3333333333333333",  {}                  },
        {TCalc::KeySign,      "-0.3333333333333333", {kLong}             },
        {TCalc::KeyBackspace, "-0.333333333333333",  {}                  },
        {TCalc::KeySign,      "0.333333333333333",   {kLong}             },
        {'4',                 "0.333333333333333",   {kTooMany}          },
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.key);
        HKeys({s.key});
        EXPECT_STREQ(calc.Number, s.number);
        EXPECT_EQ(view.entry, s.number);
        EXPECT_EQ(BoxTexts(), s.boxes);
    }
    HKeys({TCalc::KeyPush});
    EXPECT_EQ(Stack(), (Values{0.333333333333333}));
}

// The clipboard's text ends at its end, not at a NUL byte: "5", NUL, "9" is no number.
TEST_F(HistoryTest, PasteOfTextWithNulIsNoNumber) {
    HType("1");
    Seen before = Look(calc, view);
    for (std::string_view text : {std::string_view("5\0"
                                                   "9",
                                                   3),
                                  std::string_view("5\0", 2)}) {
        SCOPED_TRACE(text.size());
        EXPECT_FALSE(History::IsNumberText(text));
        EXPECT_FALSE(DoPaste(text));
        EXPECT_EQ(Look(calc, view), before);
        EXPECT_EQ(BoxTexts(), Texts{});
    }
    EXPECT_EQ(history.UndoSteps(), 1);
}

// The texts the other calculator copies: "%.Ng" forms of up to 19 characters and "%lf" forms.
// Each is a number here, entered with the value it names; what ZORBEL cannot hold is refused
// with the box of the refusing key, and the entry stays as it was.
TEST_F(HistoryTest, PasteOfTheOtherCalculatorsCopies) {
    struct Case {
        const char* text;
        bool number;
        const char* entry;
        Texts boxes;
        double value; // what PUSH then takes, when the entry holds the number
    } kCases[] = {
        {"12345678901234.5",    true,  "12345678901234.5",    {},         12345678901234.5   },
        {"0.33333333333333331", true,  "0.33333333333333331", {},         1.0 / 3            },
        {"-0.3333333333333333", true,  "-0.3333333333333333", {},         -0.3333333333333333},
        {"-1999999999999",      true,  "-1999999999999",      {},         -1999999999999.0   },
        {"1000000000000",       true,  "1000000000000",       {},         1e12               },
        {"9.8765432109877e-05", true,  "9.8765432109877e-5",  {},         9.8765432109877e-05},
        {"1.234567890123e+200", true,  "1.234567890123e+200", {},         1.234567890123e+200},
        {"5.000000",            true,  "5.000000",            {},         5                  },
        {"-0.333333",           true,  "-0.333333",           {},         -0.333333          },
        {"1e+20",               true,  "1e+20",               {},         1e20               },
        {"1e-05",               true,  "1e-5",                {},         1e-5               },
        {"1.5e-100",            true,  "1.5e-100",            {},         0                  },
        {"1.234567890123e-123", true,  "1.234567890123e-123", {},         0                  },
        {"2.278258611829e+305", true,  "",                    {kTooMany}, 0                  },
        {"inf",                 false, "",                    {},         0                  },
        {"-inf",                false, "",                    {},         0                  },
        {"nan",                 false, "",                    {},         0                  },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        calc.Clear();
        view.entry.clear();
        calc.ndx = 0;
        EXPECT_EQ(DoPaste(c.text), c.number);
        EXPECT_EQ(view.entry, c.entry);
        EXPECT_EQ(BoxTexts(), c.boxes);
        if (c.value != 0) {
            HKeys({TCalc::KeyPush});
            EXPECT_EQ(Stack(), (Values{c.value}));
        } else if (*c.entry != '\0') {
            EXPECT_EQ(TCalc::ReadNumber(calc.Number), std::strtod(c.text, nullptr))
                << "too small to push, but the value it names";
        }
    }
}

TEST_F(HistoryTest, PasteIsOneStep) {
    HType("7");
    Seen before = Look(calc, view);
    ASSERT_TRUE(DoPaste("-1.25e-3"));
    EXPECT_STREQ(calc.Number, "-71.25e-3");
    EXPECT_EQ(history.UndoSteps(), 2);
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(Look(calc, view), before);
}

// Ctrl+Z after "2 Enter 3 Enter +" brings back 2 and 3; each undo goes one key further back.
TEST_F(HistoryTest, UndoAndRedoWalkTheChain) {
    HKeys({'2', 39, '3', 39, 43});
    ASSERT_EQ(Stack(), (Values{5}));
    struct Step {
        const char* name;
        bool undo; // else redo
        bool done;
        Values stack;
        const char* entry;
    } kSteps[] = {
        {"undo +",          true,  true,  {2, 3}, "" },
        {"undo push of 3",  true,  true,  {2},    "3"},
        {"undo typing 3",   true,  true,  {2},    "" },
        {"undo push of 2",  true,  true,  {},     "2"},
        {"undo typing 2",   true,  true,  {},     "" },
        {"nothing to undo", true,  false, {},     "" },
        {"redo typing 2",   false, true,  {},     "2"},
        {"redo push of 2",  false, true,  {2},    "" },
        {"undo it again",   true,  true,  {},     "2"},
        {"redo push again", false, true,  {2},    "" },
        {"redo typing 3",   false, true,  {2},    "3"},
        {"redo push of 3",  false, true,  {2, 3}, "" },
        {"redo +",          false, true,  {5},    "" },
        {"nothing to redo", false, false, {5},    "" },
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.name);
        view.BeginEvent();
        EXPECT_EQ(s.undo ? history.Undo() : history.Redo(), s.done);
        EXPECT_EQ(Stack(), s.stack);
        EXPECT_EQ(view.entry, s.entry);
        EXPECT_EQ(BoxTexts(), Texts{}) << "undo and redo show no box";
    }
}

TEST_F(HistoryTest, UndoRestoresModeButtonsViewAndDisplays) {
    struct Case {
        const char* name;
        Values stack;
        std::initializer_list<int> setup; // plain keys, not recorded
        std::initializer_list<int> step;  // through the history, as one or more steps to undo
    } kCases[] = {
        {"mode change",                    {1.5, 2},               {},       {77}     },
        {"hexadecimal and back",           {1.5, 2},               {},       {76, 75} },
        {"automatic switch to scientific", {333333333333333.3125}, {},       {37}     },
        {"view key",                       {1, 2, 3, 4},           {},       {40}     },
        {"push below a moved view",        {1, 2, 3},              {40, 40}, {'9', 39}},
        {"pop",                            {1, 2},                 {},       {37}     },
        {"stack clear",                    {1, 2, 3},              {40},     {10}     },
        {"clear entry",                    {1},                    {'4'},    {67}     },
        {"function key",                   {4},                    {},       {16}     },
        {"statistics",                     {1, 2, 3},              {},       {27}     },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        calc.Clear();
        calc.base = TCalc::isDec;
        view.ClickRadio(TCalc::KeyDec);
        SetStack(c.stack);
        calc.RefreshAll(); // displays that show the state set directly
        Keys(c.setup);
        Seen before = Look(calc, view);
        int steps = history.UndoSteps();
        HKeys(c.step);
        Seen after = Look(calc, view);
        ASSERT_NE(after, before);
        int taken = history.UndoSteps() - steps;
        for (int i = 0; i < taken; ++i)
            EXPECT_TRUE(history.Undo());
        EXPECT_EQ(Look(calc, view), before);
        for (int i = 0; i < taken; ++i)
            EXPECT_TRUE(history.Redo());
        EXPECT_EQ(Look(calc, view), after);
    }
}

TEST_F(HistoryTest, RefusedAndIdleKeysAddNoStep) {
    struct Case {
        const char* name;
        Values stack;
        std::initializer_list<int> typed; // before the key
        int key;
    } kCases[] = {
        {"add with one entry",  {1},    {},                                           43 },
        {"swap with one entry", {1},    {},                                           9  },
        {"divide by zero",      {1, 0}, {},                                           47 },
        {"log of a negative",   {-1},   {},                                           14 },
        {"pop with nothing",    {},     {},                                           37 },
        {"help",                {1},    {},                                           72 },
        {"key without a case",  {1},    {},                                           200},
        {"second point",        {1},    {'1', '.'},                                   '.'},
        {"sixteenth digit",
         {},
         {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', '5'},
         '6'                                                                             },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        calc.Clear();
        SetStack(c.stack);
        calc.RefreshAll();
        HKeys(c.typed);
        Scroll(history, view, 1); // something to redo
        ASSERT_TRUE(history.Undo());
        int undo = history.UndoSteps(), redo = history.RedoSteps();
        Seen before = Look(calc, view);
        HKeys({c.key});
        EXPECT_EQ(Look(calc, view), before);
        EXPECT_EQ(history.UndoSteps(), undo);
        EXPECT_EQ(history.RedoSteps(), redo) << "a key that changes nothing keeps the redo steps";
    }
}

TEST_F(HistoryTest, NewStepDropsRedo) {
    HKeys({'1', 39, '2', 39});
    ASSERT_TRUE(history.Undo());
    ASSERT_EQ(history.RedoSteps(), 1);
    HKeys({'3'});
    EXPECT_EQ(history.RedoSteps(), 0);
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(view.entry, "23") << "typed onto the entry the undo brought back";
}

TEST_F(HistoryTest, ScrollEndIsAStepOnlyWhenTheViewMoves) {
    HKeys({'1', 39, '2', 39, '3', 39});
    int steps = history.UndoSteps();
    view.BeginEvent();
    Scroll(history, view, 0);
    EXPECT_EQ(history.UndoSteps(), steps) << "the bar ended where it was";
    Scroll(history, view, 2);
    EXPECT_EQ(history.UndoSteps(), steps + 1);
    EXPECT_EQ(view.stack, "1.\n");
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(calc.sp, 0);
    EXPECT_EQ(view.scroll, 0);
    EXPECT_EQ(view.stack, "3.\n2.\n1.\n");
}

TEST_F(HistoryTest, UndoReachesBackOneHundredSteps) {
    // 120 steps: typing a digit, then clearing the entry, over and over.
    for (int i = 0; i < 60; ++i)
        HKeys({'1' + i % 9, TCalc::KeyClearEntry});
    HKeys({'7'});
    EXPECT_EQ(history.UndoSteps(), History::kSteps);
    for (int i = 0; i < History::kSteps; ++i)
        ASSERT_TRUE(history.Undo()) << i;
    EXPECT_FALSE(history.Undo());
    // 121 steps taken, 100 undone: the entry is as it was after the 21st, a typed digit.
    EXPECT_EQ(view.entry, "2");
    EXPECT_EQ(history.RedoSteps(), History::kSteps);
    for (int i = 0; i < History::kSteps; ++i)
        ASSERT_TRUE(history.Redo()) << i;
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(view.entry, "7");
}

TEST_F(HistoryTest, StateChangedAroundTheHistoryIsTakenAtTheNextStep) {
    HKeys({'1', 39});
    calc.CalcKey('4'); // not through the history
    calc.CalcKey(TCalc::KeyPush);
    HKeys({'5'});
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(Stack(), (Values{1, 4}))
        << "the step began where the engine was, not where the history left it";
    EXPECT_EQ(view.entry, "");
}

} // namespace
} // namespace zorbel::testing
