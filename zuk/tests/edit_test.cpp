#include "session.h"

#include "zuk/edit.h"
#include "zuk/resources.h"

#include <optional>
#include <string>
#include <vector>

namespace zuk::test {
namespace {

using platform::EditCommand;

struct GrammarCase {
    const char* name;
    const char* text;
    const char* keys; // null: refused
};

const GrammarCase kGrammarCases[] = {
    {"digits",                      "123",                 "123"    },
    {"point",                       "3.25",                "3.25"   },
    {"white space around",          " \t12.5\r\n ",        "12.5"   },
    {"comma for the point",         "3,5",                 "3.5"    },
    {"leading point",               ".5",                  ".5"     },
    {"trailing point",              "1.",                  "1."     },
    {"plus sign types nothing",     "+7",                  "7"      },
    {"space groups digits",         "1 234 567",           "1234567"},
    {"apostrophe groups digits",    "1'234.5",             "1234.5" },
    {"groups with a comma point",   "1 234,5",             "1234.5" },
    {"zero",                        "0",                   "0"      },
    {"minus cannot be typed",       "-5",                  nullptr  },
    {"minus on a copied result",    "-7.25",               nullptr  },
    {"exponent cannot be typed",    "1e3",                 nullptr  },
    {"copied exponent form",        "2.278258611829e+305", nullptr  },
    {"capital exponent",            "1E3",                 nullptr  },
    {"empty",                       "",                    nullptr  },
    {"white space only",            "  \n",                nullptr  },
    {"point alone",                 ".",                   nullptr  },
    {"sign alone",                  "+",                   nullptr  },
    {"two points",                  "1.2.3",               nullptr  },
    {"two commas",                  "1,2,3",               nullptr  },
    {"comma groups before a point", "1,000.5",             "1000.5" },
    {"point groups before a comma", "1.234,50",            "1234.50"},
    {"comma groups, point decides", "1,234.50",            "1234.50"},
    {"commas group",                "1,234,567",           "1234567"},
    {"points group",                "1.234.567",           "1234567"},
    {"comma with two digits",       "1,50",                "1.50"   },
    {"point with four digits",      "1.5000",              "1.5000" },
    {"a group of two refused",      "1,23,456",            nullptr  },
    {"a group of four refused",     "1,2345.5",            nullptr  },
    {"grouping after the decimal",  "1.234,5.6",           nullptr  },
    {"both once, comma last",       "1.2,5",               nullptr  },
    {"separator at the start",      "'12",                 nullptr  },
    {"separator at the end",        "12'",                 nullptr  },
    {"two separators",              "1  2",                nullptr  },
    {"separator beside the point",  "1 .5",                nullptr  },
    {"separator after the sign",    "+ 5",                 nullptr  },
    {"hexadecimal line",            "ff",                  nullptr  },
    {"hexadecimal prefix",          "0x10",                nullptr  },
    {"infinity",                    "inf",                 nullptr  },
    {"not a number",                "nan",                 nullptr  },
    {"operator inside",             "2+3",                 nullptr  },
    {"text after the number",       "12abc",               nullptr  },
    {"line feed inside",            "1\n2",                nullptr  },
    {"two signs",                   "++5",                 nullptr  },
};

TEST(PasteGrammar, KeysOfEachText) {
    for (const GrammarCase& c : kGrammarCases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> keys = PasteKeys(c.text, '.');
        if (c.keys == nullptr) {
            EXPECT_FALSE(keys.has_value()) << *keys;
        } else {
            ASSERT_TRUE(keys.has_value());
            EXPECT_EQ(*keys, c.keys);
        }
    }
}

// One separator before exactly three digits is the locale's decision; any other text reads the
// same in every locale.
TEST(PasteGrammar, TheLocalesSeparatorDecidesOneSeparatorBeforeThreeDigits) {
    struct Case {
        const char* text;
        const char* point; // with '.' the locale's decimal separator
        const char* comma; // with ','
    };
    const Case cases[] = {
        {"1,500",     "1500",    "1.500"  },
        {"1.500",     "1.500",   "1500"   },
        {"0,125",     "0125",    "0.125"  },
        {"1,5",       "1.5",     "1.5"    },
        {"3.25",      "3.25",    "3.25"   },
        {"1,234,567", "1234567", "1234567"},
        {"1.234,50",  "1234.50", "1234.50"},
        {"1 000",     "1000",    "1000"   },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PasteKeys(c.text, '.').value_or("refused"), c.point);
        EXPECT_EQ(PasteKeys(c.text, ',').value_or("refused"), c.comma);
    }
}

constexpr double kBig = 1234567890123456789.0;

struct PasteCase {
    const char* name;
    const char* before; // typed first: "\r" Enter, "\x1b" Esc
    const char* clipboard;
    const char* display;
    double gval;
    ParseState at;
    int beeps;
};

// clang-format off
const PasteCase kPasteCases[] = {
    {"into the empty display",                "",                    "42",        "42",        42,        N1,  0},
    {"comma point",                           "",                    "3,5",       "3.5",       3.5,       N1,  0},
    {"appends to digits being typed",         "12",                  "34",        "1234",      1234,      N1,  0},
    {"replaces a lone zero",                  "\x1b",                "7",         "7",         7,         N1,  0},
    {"first digit starts the second operand", "2+",                  "3",         "3",         3,         N2,  0},
    {"replaces a result",                     "2+3=",                "1",         "1",         1,         N1,  0},
    {"replaces a result of 19 characters",    "3^640=",              "42",        "42",        42,        N1,  0},
    {"appends to a result once edited",       "2+3=\b",              "7",         "5.000007",  5.000007,  N1,  0},
    {"second point dropped as when typing",   "1.5",                 "2.5",       "1.525",     1.525,     N1,  0},
    {"grouped digits",                        "",                    "1'000'000", "1000000",   1e6,       N1,  0},
    {"too long for the display: refused",     "",                    "123456789012345678901234567890",
                                                                                  "",          0,         N1,  1},
    {"one digit too many: refused",           "7",                   "12345678901234567890",
                                                                                  "7",         7,         N1,  1},
    {"second operand too long: refused",      "2+",                  "12345678901234567890",
                                                                                  "2",         2,         NOP, 1},
    {"second operand of 19 digits",           "2+",                  "1234567890123456789",
                                                                                  "1234567890123456789", kBig, N2, 0},
    {"full display refuses with one beep",    "1234567890123456789", "55",        "1234567890123456789", kBig, N1, 1},
    {"up to the limit, no beep",              "123456789012345678",  "9",         "1234567890123456789", kBig, N1, 0},
    {"point and digit beyond the limit",      "123456789012345678",  "9.5",       "123456789012345678",
                                                                                              123456789012345678.0, N1, 1},
    {"a dropped point does not help a 20th",  "1.3456789012345678",  "9.5",       "1.3456789012345678",
                                                                                              1.3456789012345678, N1, 1},
    {"a dropped point takes no room",         "1.345678901234567",   "9.5",       "1.34567890123456795",
                                                                                              1.34567890123456795, N1, 0},
    {"too long on a shown result: refused",   "2+3=",                "12345678901234567890123",
                                                                                  "5.000000",  5,         N1,  1},
    {"too long on a result of 19 characters", "3^640=",              "12345678901234567890",
                                                                                  "2.278258611829e+305", 2.2782586118290021e+305, N1, 1},
    {"leading zeros take no room",            "\x1b",                "000000000000000000000000042",
                                                                                  "42",        42,        N1,  0},
    {"leading zeros after an operator",       "2+",                  "000000000000000000000000.5",
                                                                                  ".5",        0.5,       N2,  0},
    {"leading zeros kept when appended",      "12",                  "005",       "12005",     12005,     N1,  0},
    {"appended zeros count for the room",     "12",                  "00000000000000000005",
                                                                                  "12",        12,        N1,  1},
    {"leading zeros before the point",        "\x1b",                "000.5",     ".5",        0.5,       N1,  0},
    {"leading zeros after a plus",            "2+3=",                " +0005 ",   "5",         5,         N1,  0},
    {"leading zeros before a group",          "\x1b",                "00,000.5",  ".5",        0.5,       N1,  0},
    {"negative refused",                      "12",                  "-5",        "12",        12,        N1,  1},
    {"exponent refused",                      "2+",                  "1e3",       "2",         2,         NOP, 1},
    {"text refused",                          "12",                  "hello",     "12",        12,        N1,  1},
    {"empty clipboard refused",               "12",                  "",          "12",        12,        N1,  1},
};
// clang-format on

class Paste : public Session {};

TEST_F(Paste, EntersDigitsThroughTheKeypadCommands) {
    for (const PasteCase& c : kPasteCases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessPlatform p;
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        ASSERT_TRUE(p.typeText(w, c.before));
        const int beeps = p.beeps();
        p.setClipboardText(c.clipboard);
        ASSERT_TRUE(p.shortcut(w, 'v'));
        EXPECT_EQ(w.text(kDisplay), c.display);
        EXPECT_DOUBLE_EQ(program.state().Gval, c.gval);
        EXPECT_EQ(program.state().At, c.at);
        EXPECT_EQ(p.beeps() - beeps, c.beeps);
        EXPECT_EQ(p.clipboardText(), c.clipboard) << "paste changed the clipboard";
    }
}

// A clipboard of any length is answered at once: refused by its first 20 digits, or taken.
TEST_F(Paste, TenMillionDigitsAreRefusedAndTenMillionZerosTakeNoRoom) {
    struct Case {
        const char* name;
        std::string clipboard;
        const char* display;
        int beeps;
    };
    const Case cases[] = {
        {"ten million digits",          std::string(10'000'000, '7'),       "5.000000", 1},
        {"ten million zeros, then a 5", std::string(10'000'000, '0') + "5", "5",        0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessPlatform p;
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        ASSERT_TRUE(p.typeText(w, "2+3="));
        p.clearRecords();
        p.setClipboardText(c.clipboard);
        ASSERT_TRUE(p.shortcut(w, 'v'));
        EXPECT_EQ(w.text(kDisplay), c.display);
        EXPECT_EQ(p.beeps(), c.beeps);
    }
}

// The platform's decimal separator reaches the paste: "1,500" is 1.5 where ',' is the locale's.
TEST_F(Paste, TheLocalesDecimalSeparatorReadsOneSeparatorBeforeThreeDigits) {
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        platform::HeadlessPlatform p;
        p.setDecimalSeparator(separator);
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        p.setClipboardText("1,500");
        ASSERT_TRUE(p.shortcut(w, 'v'));
        EXPECT_EQ(w.text(kDisplay), separator == ',' ? "1.500" : "1500");
        EXPECT_EQ(program.state().Gval, separator == ',' ? 1.5 : 1500);
    }
}

// A refused paste beeps once and says why, with the clipboard's text cut short; a taken one
// says nothing of its own.
TEST_F(Paste, ARefusalIsSaid) {
    std::string euros;
    for (int i = 0; i < 31; ++i) {
        euros += "\u20ac";
    }
    struct Case {
        const char* name;
        std::string clipboard;
        std::string said; // empty: nothing said, no beep
    };
    const Case cases[] = {
        {"empty",              "",                                  "Nothing to paste"                        },
        {"white space",        " \n\t",                             "Nothing to paste"                        },
        {"words",              "abc",                               "Not a number: abc"                       },
        {"words around",       "  abc \n",                          "Not a number: abc"                       },
        {"a group of two",     "1,23,456",                          "Not a number: 1,23,456"                  },
        {"a sign",             "-5",                                "No key types the sign or exponent of -5" },
        {"an exponent",        "1e3",                               "No key types the sign or exponent of 1e3"},
        {"too long",           "123456789012345678901234567890123",
         "Too long for the display of 19 characters: 123456789012345678901234567890..."                       },
        {"cut on a character", euros,                               "Not a number: " + euros.substr(0,          90) + "..."},
        {"taken",                    "42",                                                 ""                                                                   },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessPlatform p;
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        p.setClipboardText(c.clipboard);
        ASSERT_TRUE(p.shortcut(w, 'v'));
        std::vector<std::string> said;
        for (const platform::AnnouncementRecord& a : p.announcements()) {
            if (a.kind == platform::AnnouncementRecord::Kind::Spoken) {
                said.push_back(a.text);
            }
        }
        EXPECT_EQ(said, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
        EXPECT_EQ(p.beeps(), c.said.empty() ? 0 : 1);
    }
}

// A paste that is taken leaves the display and the entry machine as typing its keys does, in
// every state the keys can meet: the paste sets the display once, without pressing each key.
TEST_F(Paste, ATakenPasteLeavesWhatTypingItsKeysLeaves) {
    const char* const states[] = {"", "12", "\x1b", "2+", "2+3=", "3^640=", "1.5", "2+3=\b", "8/0="};
    const char* const clipboards[] = {"42", "0005", "000.5", ".5",   "1,234.50",           " +0007 ",
                                      "0",  "00",   "9.",    "5.5.", "1234567890123456789"};
    for (const char* state : states) {
        for (const char* clipboard : clipboards) {
            SCOPED_TRACE(std::string("after \"") + state + "\" paste \"" + clipboard + "\"");
            platform::HeadlessPlatform pasted;
            MainWindow a(pasted);
            platform::HeadlessWindow& wa = platform::HeadlessPlatform::of(a.window());
            ASSERT_TRUE(pasted.typeText(wa, state));
            pasted.clearRecords();
            pasted.setClipboardText(clipboard);
            ASSERT_TRUE(pasted.shortcut(wa, 'v'));
            if (pasted.beeps() != 0) {
                continue; // refused: another test's matter
            }
            const std::optional<std::string> keys = PasteKeys(clipboard, '.');
            ASSERT_TRUE(keys.has_value());
            platform::HeadlessPlatform typed;
            MainWindow b(typed);
            platform::HeadlessWindow& wb = platform::HeadlessPlatform::of(b.window());
            ASSERT_TRUE(typed.typeText(wb, state));
            ASSERT_TRUE(typed.typeText(wb, *keys));
            EXPECT_EQ(wa.text(kDisplay), wb.text(kDisplay));
            EXPECT_EQ(a.state().Gval, b.state().Gval);
            EXPECT_EQ(a.state().At, b.state().At);
            EXPECT_EQ(a.state().ResultShown, b.state().ResultShown);
            EXPECT_EQ(a.state().n1, b.state().n1);
            EXPECT_EQ(a.state().nOp, b.state().nOp);
        }
    }
}

TEST_F(Paste, SecondOperandComputes) {
    type("2+");
    platform.setClipboardText("1 000,5");
    ASSERT_TRUE(platform.shortcut(main, 'v'));
    type("\r");
    EXPECT_EQ(display(), "1002.500000");
    EXPECT_EQ(State().n2, 1000.5);
}

TEST_F(Paste, RefusedTextLeavesTheOperandsAlone) {
    type("9-");
    const ZukState before = State();
    platform.setClipboardText("-1");
    ASSERT_TRUE(platform.shortcut(main, 'v'));
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_EQ(State().At, before.At);
    EXPECT_EQ(State().n1, before.n1);
    EXPECT_EQ(State().nOp, before.nOp);
    EXPECT_EQ(display(), "9");
}

TEST_F(Paste, OpenDialogTakesNoPaste) {
    type("12");
    open(kCmdDistance);
    platform.setClipboardText("5");
    platform.edit(*dialog(), EditCommand::Paste);
    EXPECT_EQ(display(), "12");
    EXPECT_EQ(platform.beeps(), 0);
}

struct CopyCase {
    const char* name;
    const char* keys;
    const char* copied; // null: nothing copied, a beep
};

const CopyCase kCopyCases[] = {
    {"empty display copies nothing",     "",                 nullptr              },
    {"typed digits",                     "12.5",             "12.5"               },
    {"operand kept while in NOP",        "7*",               "7"                  },
    {"result in fixed form",             "2+3=",             "5.000000"           },
    {"result too long for six decimals", "1000000*1000000=", "1000000000000"      },
    {"result in exponent form",          "3^640=",           "2.278258611829e+305"},
    {"negative result",                  "2-9=",             "-7.000000"          },
    {"cleared",                          "5\x1b",            "0"                  },
};

class Copy : public Session {};

TEST_F(Copy, TakesTheDisplayText) {
    for (const CopyCase& c : kCopyCases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessPlatform p;
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        ASSERT_TRUE(p.typeText(w, c.keys));
        p.setClipboardText("earlier");
        const int beeps = p.beeps();
        const std::string display = w.text(kDisplay);
        ASSERT_TRUE(p.shortcut(w, 'c'));
        EXPECT_EQ(p.clipboardText(), c.copied ? c.copied : "earlier");
        EXPECT_EQ(p.beeps() - beeps, c.copied ? 0 : 1);
        EXPECT_EQ(w.text(kDisplay), display);
    }
}

TEST_F(Copy, EditMenuCopiesAndPastes) {
    type("2+3=");
    ASSERT_TRUE(platform.chooseEditMenu(main, kDisplay, EditCommand::Copy));
    EXPECT_EQ(platform.clipboardText(), "5.000000");
    type("\x1b");
    ASSERT_TRUE(platform.chooseEditMenu(main, kDisplay, EditCommand::Paste));
    EXPECT_EQ(display(), "5.000000");
    EXPECT_EQ(gval(), 5);
    EXPECT_FALSE(platform.chooseEditMenu(main, kDisplay, EditCommand::Undo)) << "no undo entry";
}

TEST_F(Copy, UndoAndRedoBeepAndChangeNothing) {
    type("2+3");
    for (char letter : {'z', 'y'}) {
        SCOPED_TRACE(letter);
        const int beeps = platform.beeps();
        ASSERT_TRUE(platform.shortcut(main, letter));
        EXPECT_EQ(platform.beeps() - beeps, 1);
        EXPECT_EQ(display(), "3");
        EXPECT_EQ(State().At, N2);
    }
}

// Texts the other calculator copies: its stack lines (decimal, scientific, hexadecimal) and
// its entry texts. Only what the keypad can type goes in.
struct ForeignCase {
    const char* text;
    const char* display; // null: refused
};

const ForeignCase kForeignCases[] = {
    {"1.",              "1."   },
    {"42",              "42"   },
    {"0.125",           ".125" },
    {"-7.25",           nullptr},
    {"1.23456789e+15",  nullptr},
    {"1.5e-03",         nullptr},
    {"1.5e",            nullptr},
    {"ff",              nullptr},
    {"too big to show", nullptr},
};

TEST_F(Paste, TextsOfTheOtherCalculator) {
    for (const ForeignCase& c : kForeignCases) {
        SCOPED_TRACE(c.text);
        platform::HeadlessPlatform p;
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        ASSERT_TRUE(p.typeText(w, "\x1b"));
        p.setClipboardText(c.text);
        ASSERT_TRUE(p.shortcut(w, 'v'));
        EXPECT_EQ(w.text(kDisplay), c.display ? c.display : "0");
        EXPECT_EQ(p.beeps(), c.display ? 0 : 1);
    }
}

} // namespace
} // namespace zuk::test
