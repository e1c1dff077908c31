// Number texts, the two displays and the mode keys.
#include "zorbel/engine/tests/engine_fixture.h"

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace zorbel::testing {
namespace {

constexpr const char* kGoingToSci = "Going to SCI mode.\nToo many digits.";

class Display : public EngineTest {};

TEST_F(Display, StackLinesByMode) {
    struct Case {
        const char* name;
        TCalc::displaytype base;
        double value;
        const char* line;
    } kCases[] = {
        {"dec one",                      TCalc::isDec, 1,                  "1.\n"              },
        {"dec fraction",                 TCalc::isDec, -7.25,              "-7.25\n"           },
        {"dec two thirds",               TCalc::isDec, 2.0 / 3.0,          "0.66666666\n"      },
        {"dec 1234.5678",                TCalc::isDec, 1234.5678,          "1234.5678\n"       },
        {"dec tiny",                     TCalc::isDec, 1e-9,               "0.\n"              },
        {"dec tiny negative",            TCalc::isDec, -1e-9,              "-0.\n"             },
        {"dec negative zero",            TCalc::isDec, -0.0,               "-0.\n"             },
        {"dec zero after negative zero", TCalc::isDec, 0.0,                "0.\n"              },
        {"sci zero after dec zero",      TCalc::isSci, 0.0,                "0.00000000e+00\n"  },
        {"dec 1.5e-8",                   TCalc::isDec, 1.5e-8,             "0.00000001\n"      },
        {"dec 16 characters",            TCalc::isDec, 123456789012345.0,  "123456789012345.\n"},
        {"dec 17 characters",            TCalc::isDec, 1234567890123456.0, "1.23456789e+15\n"  },
        {"dec at bound",                 TCalc::isDec, 1e16,               "1.00000000e+16\n"  },
        {"dec beyond bound",             TCalc::isDec, 2e16,               "2.00000000e+16\n"  },
        {"dec below bound",              TCalc::isDec, -2e16,              "-2.00000000e+16\n" },
        {"dec large negative",           TCalc::isDec, -1.8e275,           "-1.80000000e+275\n"},
        {"sci zero",                     TCalc::isSci, 0,                  "0.00000000e+00\n"  },
        {"sci half",                     TCalc::isSci, -0.5,               "-5.00000000e-01\n" },
        {"sci 1e300",                    TCalc::isSci, 1e300,              "1.00000000e+300\n" },
        {"hex 255.9",                    TCalc::isHex, 255.9,              "ff\n"              },
        {"hex 10",                       TCalc::isHex, 10,                 "a\n"               },
        {"hex 0.99",                     TCalc::isHex, 0.99,               "0\n"               },
        {"hex 32767.5",                  TCalc::isHex, 32767.5,            "7fff\n"            },
        {"hex 32768",                    TCalc::isHex, 32768,              "too big to show\n" },
        {"hex huge",                     TCalc::isHex, 1e200,              "too big to show\n" },
        {"hex negative",                 TCalc::isHex, -0.5,               "negative number\n" },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetStack({c.value});
        calc.base = c.base;
        calc.UpdateStackDisplay();
        EXPECT_EQ(view.stack, c.line);
    }
}

TEST_F(Display, LinesFollowTheView) {
    struct Case {
        const char* name;
        int count;
        int sp;
        int lines;
        const char* first;
    } kCases[] = {
        {"empty",                        0,  0,   0,  ""     },
        {"twenty entries show eighteen", 20, 0,   18, "20.\n"},
        {"five with two hidden",         5,  2,   3,  "3.\n" },
        {"all hidden",                   5,  5,   0,  ""     },
        {"view below the stack",         5,  100, 0,  ""     },
        {"full stack scrolled",          97, 10,  18, "87.\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values;
        for (int i = 0; i < c.count; ++i)
            values.push_back(i + 1.0);
        SetStack(values, c.sp);
        calc.UpdateStackDisplay();
        int lines = 0;
        for (char ch : view.stack)
            lines += ch == '\n';
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(view.stack.substr(0, std::string(c.first).size()), c.first);
    }
    SetStack({1, 2, 3, 4, 5}, 2);
    calc.UpdateStackDisplay();
    EXPECT_EQ(view.stack, "3.\n2.\n1.\n");
    std::vector<double> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.push_back(i + 1.0);
    SetStack(twenty);
    calc.UpdateStackDisplay();
    EXPECT_EQ(view.stack.substr(view.stack.size() - 4), "\n3.\n"); // entries 1 and 2 not shown
}

TEST_F(Display, SetDisplayByMode) {
    struct Case {
        const char* name;
        TCalc::displaytype base;
        double value;
        const char* number;
        Texts boxes;
        TCalc::displaytype baseAfter;
    } kCases[] = {
        {"dec whole",                  TCalc::isDec, 5,                  "5.",                {},                        TCalc::isDec},
        {"dec zero",                   TCalc::isDec, 0,                  "0.",                {},                        TCalc::isDec},
        {"dec 17 characters",          TCalc::isDec, 1234567890123456.0, "1234567890123456.", {},                        TCalc::isDec},
        {"dec 18 characters switches",
         TCalc::isDec,
         -1234567890123456.0,
         "-1.23456789e+15",                                                                   {kGoingToSci},
         TCalc::isSci                                                                                                                },
        {"dec at bound switches",      TCalc::isDec, 1e16,               "1.00000000e+16",    {kGoingToSci},             TCalc::isSci},
        {"dec beyond bound stays",     TCalc::isDec, 2e16,               "2.00000000e+16",    {},                        TCalc::isDec},
        {"sci",                        TCalc::isSci, -0.5,               "-5.00000000e-01",   {},                        TCalc::isSci},
        {"hex refuses",                TCalc::isHex, 3,                  "held",              {"No Hex input allowed."}, TCalc::isHex},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        view = RecordingCalcView();
        calc.base = c.base;
        std::strcpy(calc.Number, "held");
        calc.SetDisplay(c.value);
        EXPECT_STREQ(calc.Number, c.number);
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(calc.base, c.baseAfter);
        bool switched = c.base == TCalc::isDec && c.baseAfter == TCalc::isSci;
        EXPECT_EQ(view.RadioChecked(TCalc::KeySci), switched);
        EXPECT_EQ(view.RadioChecked(TCalc::KeyDec), !switched);
    }
}

TEST_F(Display, ModeKeysRewriteTheEntry) {
    struct Case {
        const char* name;
        const char* typed;
        int key;
        const char* number;
        double dd;
        Texts boxes;
        Texts radio; // checked buttons afterwards
    } kCases[] = {
        {"dec adds point",                  "5",     TCalc::KeyDec, "5.",             5,               {}, {"DEC"}},
        {"dec reads exponent",              "1e3",   TCalc::KeyDec, "1000.",          1000,            {}, {"DEC"}},
        {"sci",                             "5",     TCalc::KeySci, "5.00000000e+00", 5,               {}, {"SCI"}},
        {"hex keeps text",                  "5",     TCalc::KeyHex, "5",              0,               {}, {"HEX"}},
        {"dec of huge exponent",            "1e999", TCalc::KeyDec, "inf",            HUGE_VAL,        {}, {"DEC"}},
        {"dec of long value switches back",
         "1234567890123456",                         TCalc::KeyDec,
         "123456789012345.",                                                          123456789012345,
         {"Can't add character.\nToo Many Digits."},
         {"DEC"}                                                                                                  },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        view = RecordingCalcView();
        calc.Clear();
        calc.base = TCalc::isDec;
        std::vector<std::string> boxes;
        for (const char* p = c.typed; *p; ++p) {
            Key(*p);
            for (const Box& b : view.boxes)
                boxes.push_back(b.text);
        }
        Key(c.key);
        for (const Box& b : view.boxes)
            boxes.push_back(b.text);
        EXPECT_STREQ(calc.Number, c.number);
        EXPECT_EQ(calc.dd, c.dd);
        EXPECT_EQ(boxes, c.boxes);
        Texts radio;
        for (int id : {TCalc::KeyDec, TCalc::KeyHex, TCalc::KeySci})
            if (view.RadioChecked(id))
                radio.push_back(id == TCalc::KeyDec ? "DEC" : (id == TCalc::KeyHex ? "HEX" : "SCI"));
        EXPECT_EQ(radio, c.radio);
        EXPECT_TRUE(view.stackRefreshed);
    }
}

TEST_F(Display, DecOnLongScientificEntryReturnsToSci) {
    Keys({TCalc::KeySci});
    std::strcpy(calc.Number, "-1.23456789e+15");
    calc.Cstate = WITHNUM;
    Key(TCalc::KeyDec);
    EXPECT_EQ(BoxTexts(), (Texts{kGoingToSci}));
    EXPECT_EQ(calc.base, TCalc::isSci);
    EXPECT_STREQ(calc.Number, "-1.23456789e+15");
    EXPECT_TRUE(view.RadioChecked(TCalc::KeySci));
    EXPECT_FALSE(view.RadioChecked(TCalc::KeyDec));
}

TEST_F(Display, HexThenDecRestoresDecimalLines) {
    SetStack({255.5, 10});
    Type("7");
    Key(TCalc::KeyHex);
    EXPECT_EQ(view.stack, "a\nff\n");
    EXPECT_EQ(view.entry, "7");
    Key(TCalc::KeyDec);
    EXPECT_EQ(view.stack, "10.\n255.5\n");
    EXPECT_STREQ(calc.Number, "7.");
}

TEST_F(Display, ModeKeysOnEmptyEntryKeepDisplayEmpty) {
    Key(TCalc::KeySci);
    EXPECT_STREQ(calc.Number, "0.00000000e+00");
    EXPECT_EQ(view.entry, "");
    Key('3');
    EXPECT_STREQ(calc.Number, "3");
}

TEST_F(Display, EntryDisplayShowsNothingWhileEmpty) {
    std::strcpy(calc.Number, "12");
    calc.Cstate = EMPTY;
    calc.UpdateDisplay();
    EXPECT_EQ(view.entry, "");
    calc.Cstate = WITHNUM;
    calc.UpdateDisplay();
    EXPECT_EQ(view.entry, "12");
}

TEST_F(Display, ReadNumberAcceptsDecimalFormOnly) {
    struct Case {
        const char* name;
        const char* text;
        double value;
    } kCases[] = {
        {"integer",                      "42",           42       },
        {"leading white space",          " \t\n-1.5e3x", -1500    },
        {"plus sign",                    "+2",           2        },
        {"point only leading",           ".5",           0.5      },
        {"point trailing",               "5.",           5        },
        {"exponent without digits",      "1e",           1        },
        {"exponent sign without digits", "1e+",          1        },
        {"capital exponent",             "2E2",          200      },
        {"empty",                        "",             0        },
        {"lone point",                   ".",            0        },
        {"lone sign",                    "-",            0        },
        {"starts with e",                "e5",           0        },
        {"inf",                          "inf",          0        },
        {"infinity",                     "-infinity",    0        },
        {"nan",                          "nan",          0        },
        {"hexadecimal",                  "0x1A",         0        },
        {"hexadecimal float",            "0x1p3",        0        },
        {"overflow",                     "1e999",        HUGE_VAL },
        {"negative overflow",            "-1e999",       -HUGE_VAL},
        {"underflow",                    "1e-999",       0        },
        {"rounding",                     "0.1",          0.1      },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TCalc::ReadNumber(c.text), c.value);
    }
}

} // namespace
} // namespace zorbel::testing

namespace zorbel::testing {
namespace {

// Sets LC_NUMERIC for the scope, as a toolkit does from the environment, and puts it back.
class NumericLocale {
  public:
    explicit NumericLocale(const char* name) : before_(std::setlocale(LC_NUMERIC, nullptr)) {
        set_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, before_.c_str()); }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;
    bool set() const { return set_; }

  private:
    std::string before_;
    bool set_ = false;
};

// Whatever locale the program runs in, the displays show "." and the entry is read with it.
TEST_F(Display, TextsKeepThePointUnderACommaLocale) {
    struct Case {
        const char* name;
        TCalc::displaytype base;
        double value;
        const char* line;
        const char* entry; // SetDisplay's text
    } kCases[] = {
        {"dec fraction", TCalc::isDec, -7.25,     "-7.25\n",           "-7.25"          },
        {"dec whole",    TCalc::isDec, 12,        "12.\n",             "12."            },
        {"dec beyond",   TCalc::isDec, 2.5e16,    "2.50000000e+16\n",  "2.50000000e+16" },
        {"sci fraction", TCalc::isSci, 1234.5678, "1.23456780e+03\n",  "1.23456780e+03" },
        {"sci negative", TCalc::isSci, -0.5,      "-5.00000000e-01\n", "-5.00000000e-01"},
    };
    for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(locale);
        NumericLocale numeric(locale);
        ASSERT_TRUE(numeric.set()) << "locale not installed";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            SetStack({c.value});
            calc.base = c.base;
            calc.UpdateStackDisplay();
            EXPECT_EQ(view.stack, c.line);
            calc.SetDisplay(c.value);
            EXPECT_STREQ(calc.Number, c.entry);
        }
        EXPECT_EQ(TCalc::ReadNumber("-1.5e3"), -1500.0);
        EXPECT_EQ(TCalc::ReadNumber("0.1"), 0.1);
        calc.base = TCalc::isDec;
        SetStack({});
        calc.Clear();
        Type("2.5");
        Key(TCalc::KeyPush);
        EXPECT_EQ(Stack(), (Values{2.5}));
    }
}

} // namespace
} // namespace zorbel::testing
