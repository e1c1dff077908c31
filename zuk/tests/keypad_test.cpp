#include "session.h"

#include "zuk/resources.h"

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace zuk::test {
namespace {

namespace dist = res::distance;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct KeyCase {
    const char* name;
    const char* keys; // typed on the main window: "\r" Enter, "\x1b" Esc, "\b" Backspace
    const char* display;
    double gval;
    ParseState at;
};

const KeyCase kKeyCases[] = {
    {"start",                                                  "",                       "",                                              0,                                            N1                                       },
    {"operator on the empty display takes 0",                  "+5=",                    "5.000000",                                      5,                                            N1                                       },
    {"sum",                                                    "2+3=",                   "5.000000",                                      5,                                            N1                                       },
    {"power",                                                  "2^10=",                  "1024.000000",                                   1024,                                         N1                                       },
    {"difference",                                             "9-4=",                   "5.000000",                                      5,                                            N1                                       },
    {"product",                                                "6*7=",                   "42.000000",                                     42,                                           N1                                       },
    {"quotient",                                               "7/2=",                   "3.500000",                                      3.5,                                          N1                                       },
    {"the last operator typed wins",                           "2+*3=",                  "6.000000",                                      6,                                            N1                                       },
    {"operators chain left to right",                          "2+3+4=",                 "9.000000",                                      9,                                            N1                                       },
    {"a chained product after a sum",                          "2+3*4=",                 "20.000000",                                     20,                                           N1                                       },
    {"a chained operator shows the pending result",            "2+3*",                   "5.000000",                                      5,                                            NOP                                      },
    {"digits after a chained operator start the next operand", "2+3*4",                  "4",                                             4,                                            N2                                       },
    {"a chained power",                                        "2+1^10=",                "59049.000000",                                  59049,                                        N1                                       },
    {"equals without operator",                                "7=",                     "7",                                             7,                                            N1                                       },
    {"equals right after operator",                            "7+=",                    "7",                                             7,                                            NOP                                      },
    {"division by zero refused",                               "8/0=",                   "0",                                             0,                                            N2                                       },
    {"digit after a result starts a new number",               "2+3=1",                  "1",                                             1,                                            N1                                       },
    {"new number after a result computes",                     "2+3=12.5*4=",            "50.000000",                                     50,                                           N1                                       },
    {"point after a result starts a new number",               "2+3=.",                  ".",                                             5,                                            N1                                       },
    {"digit after a point on a result",                        "2+3=.5",                 ".5",                                            0.5,                                          N1                                       },
    {"digits append after backspace on a result",              "2+3=\b7",                "5.000007",                                      5.000007,                                     N1                                       },
    {"point refused on an edited result",                      "2+3=\b1.",               "5.000001",                                      5.000001,                                     N1                                       },
    {"result is the next first operand",                       "2+3=*2=",                "10.000000",                                     10,                                           N1                                       },
    {"leading zero kept alone",                                "00",                     "0",                                             0,                                            N1                                       },
    {"leading zero replaced",                                  "05",                     "5",                                             5,                                            N1                                       },
    {"point on zero",                                          "0.",                     ".",                                             0,                                            N1                                       },
    {"digit after point on zero",                              "0.5",                    ".5",                                            0.5,                                          N1                                       },
    {"second point refused",                                   "..",                     ".",                                             0,                                            N1                                       },
    {"second point refused after digit",                       ".5.",                    ".5",                                            0.5,                                          N1                                       },
    {"second point refused anywhere",                          "1.2.3",                  "1.23",                                          1.23,                                         N1                                       },
    {"backspace to zero",                                      "4\b",                    "0",                                             0,                                            N1                                       },
    {"backspace on the empty display",                         "\b",                     "",                                              0,                                            N1                                       },
    {"backspace shortens",                                     "123\b",                  "12",                                            12,                                           N1                                       },
    {"backspace on a result",                                  "2+3=\b\b",               "5.0000",                                        5,                                            N1                                       },
    {"minus alone keeps the value",                            "0-2=\b\b\b\b\b\b\b\b",   "-",                                             -2,                                           N1                                       },
    {"minus alone then zero",                                  "0-2=\b\b\b\b\b\b\b\b\b", "0",                                             0,                                            N1                                       },
    {"clear in NOP starts the second operand",
     "9-\x1b"
     "4=",                                                                               "5.000000",                                      5,                                            N1                                       },
    {"clear sets the value to zero",                           "12\x1b",                 "0",                                             0,                                            N1                                       },
    {"Enter is equals",                                        "2+3\r",                  "5.000000",                                      5,                                            N1                                       },
    {"letter beeps and does nothing",                          "2a",                     "2",                                             2,                                            N1                                       },
    {"operator in N2 computes the pending one",                "1+2*",                   "3.000000",                                      3,                                            NOP                                      },
    {"the last operator wins after a chain",                   "1+2*-3=",                "0.000000",                                      0,                                            N1                                       },
    {"large result in the %g form",                            "1000000*1000000=",       "1000000000000",                                 1e12,                                         N1                                       },
    {"largest fixed form",                                     "999999*1000000=",        "999999000000.000000",                           999999000000.0,                               N1                                       },
    {"negative large in the %g form",                          "0-100000000000=",        "-100000000000",                                 -1e11,                                        N1                                       },
    {"negative 13 digits in the %g form",                      "0-1999999999999=",       "-1999999999999",                                -1999999999999,                               N1                                       },
    {"long exponent form fits 19 characters",                  "3^640=",                 "2.278258611829e+305",                           std::pow(3.0,                                 640.0),                                    N1},
    {"digit after 19 characters refused",                                                        "3^640=\b55",                                              "2.278258611829e+305",                          2.278258611829e+305,    N1},
    {"digit after a 19-character result starts a new number",                                                        "3^640=1",                          "1",         1,                         N1                                                        },
    {"digits after the %g form are appended once edited",                                                        "9999989*1000000=\b1",                              "9999989000001",
     9999989000001, N1                                                                                                                                                                                                               },
    {"exponent of the %g form",                                                        "10^20=",                                                        "1e+20",                                        1e20,                      N1},
    {"digits after an exponent extend it once edited",                                                        "10^20=\b5",                                 "1e+25",              1e25,                   N1                                                                                                                                                                                                                                      },
    {"exponent beyond the range",                                                        "10^20=\b999",                                                      "1e+2999",                                 kInf,               N1},
    {"infinite result shows inf",                                                        "10^20=\b999+1=",                                                      "inf",                              kInf,                N1                                                                                                                                                                                                                                          },
    {"digit on inf starts a new number",                                                        "10^20=\b999+1=5",                                               "5",                      5,                 N1},
    {"point on inf starts a new number",                                                        "10^20=\b999+1=.",                                               ".",                      kInf,                 N1                                                                                                                                                                                                                                       },
    {"digit on nan starts a new number",                                                        "10^20=\b999*0=7",                                               "7",                      7,                 N1},
    {"point on a rounded result reads it once edited",                                                        "1/3=\b\b.",                                 "0.3333",              0.3333,                  N1                                                                                                                                                                                                                                           },
    {"a chained result keeps its full value",                                                        "1/7*7=",                                          "1.000000",                          1,                   N1},
    {"a chained quotient keeps its full value",                                                        "2/3*3=",                                        "2.000000",                        2,                   N1                                                                                                                                                                                                                                             },
    {"an operator on a shown result takes its full value",                                                        "2/3=*3=",                             "2.000000",            2,                  N1},
    {"an edited result is read as shown",                                                        "2/3=\b*3=",                                              "1.999980",                           0.66666 * 3,                N1                                                                                                                                                                                                                  },
    {"a result cleared and typed again is read as typed",                                                        "2/3=\x1b.666667*3=",                              "2.000001",  0.666667 * 3,       N1},
    {"a correction of the operator wins",                                                        "5-+3=",                                              "8.000000",                               8,                    N1                                                                                                                                                                                                             },
    {"a second correction wins too",                                                        "5-+*3=",                                                   "15.000000",                                   15,                  N1},
    {"the operator replaced after a result",                                                        "2+3=-*2=",                                           "10.000000",                         10,                N1                                                                                                                                                                                                                     },
    {"division by a typed zero refused",                                                        "8/0.0=",                                               ".0",                               0,                         N2},
    {"a chain into division by zero refused",                                                        "8/0+",                                          "0",                            0,                            N2                                                                                                                                                                                                                           },
    {"another divisor after a refusal",                                                        "8/0=2=",                                                "4.000000",                                4,                   N1},
    {"a chained operator after a refusal",                                                        "8/0+2+",                                             "4.000000",                             4,                   NOP                                                                                                                                                                                                                              },
    {"division of zero by a number",                                                        "0/5=",                                                   "0.000000",                                     0,                     N1},
    {"comma is the point",                                                        "3,5",                                                             "3.5",                                                3.5,                           N1                                                                                                                                                                                                                       },
    {"comma after a point is a second point",                                                        "3.5,2",                                          "3.52",                           3.52,                        N1},
    {"comma on a result starts a new number",                                                        "2+3=,5",                                          ".5",                          0.5,                         N1                                                                                                                                                                                                                          },
    {"comma in the second operand",                                                        "1+0,25=",                                                    "1.250000",                                   1.25,                  N1},
};

class Keypad : public Session {};

TEST_F(Keypad, KeySequencesGiveDisplayAndValue) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessPlatform p;
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        EXPECT_TRUE(p.typeText(w, c.keys));
        EXPECT_EQ(w.text(kDisplay), c.display);
        EXPECT_EQ(program.state().Gval, c.gval);
        EXPECT_EQ(program.state().At, c.at);
        EXPECT_TRUE(p.boxes().empty());
    }
}

// Every way ShowNum writes the display leaves a result that the next digit or point replaces
// as it replaces "0": "." alone keeps the value, a digit is the new value.
struct ShownResultCase {
    const char* name;
    void (*show)(platform::HeadlessPlatform& p, platform::HeadlessWindow& main);
    const char* shown;
    double gval;
};

platform::HeadlessWindow& openMenu(platform::HeadlessPlatform& p, platform::HeadlessWindow& main,
                                   int command) {
    EXPECT_TRUE(p.menu(main, command));
    return *p.activeModal();
}

const ShownResultCase kShownResults[] = {
    {"equals",               [](auto& p, auto& m) { p.typeText(m, "2+3="); }, "5.000000",  5            },
    {"chained operator",     [](auto& p, auto& m) { p.typeText(m, "2+3*"); }, "5.000000",  5            },
    {"conversion",
     [](auto& p,                         auto& m) {
         p.typeText(m, "5");
         auto& d = openMenu(p, m, kCmdDistance);
         p.click(d, res::distance::kFromKilometers);
         p.click(d, res::distance::kToMiles);
     },                                                       "3.106856",  5 * 0.6213712},
    {"conversion cancelled",
     [](auto& p,                         auto& m) {
         p.typeText(m, "12");
         p.click(openMenu(p, m, kCmdWeight), res::weight::kCancel);
     },                                                       "12.000000", 12           },
    {"heart rate cancelled",
     [](auto& p,                         auto& m) {
         p.typeText(m, "12");
         p.click(openMenu(p, m, kCmdPulse), res::pulse::kCancel);
     },                                                       "12.000000", 12           },
    {"pace and time closed",
     [](auto& p,                         auto& m) {
         p.typeText(m, "12");
         p.click(openMenu(p, m, kCmdPaceTime), res::pacetime::kClose);
     },                                                       "12.000000", 12           },
    {"use pace",
     [](auto& p,                         auto& m) {
         auto& d = openMenu(p, m, kCmdPaceTime);
         p.setEditText(d, res::pacetime::kPace, "5:30");
         p.click(d, res::pacetime::kUsePace);
     },                                                       "5.500000",  5.5          },
    {"zones closed",
     [](auto& p,                         auto& m) {
         p.typeText(m, "12");
         p.click(openMenu(p, m, kCmdZones), res::zones::kClose);
     },                                                       "12.000000", 12           },
};

TEST_F(Keypad, DigitOrPointAfterAShownResultStartsANewNumber) {
    for (const ShownResultCase& c : kShownResults) {
        for (const char key : {'4', '.'}) {
            SCOPED_TRACE(std::string(c.name) + " then " + key);
            platform::HeadlessPlatform p;
            MainWindow program(p);
            platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
            c.show(p, w);
            ASSERT_EQ(p.activeModal(), nullptr);
            ASSERT_EQ(w.text(kDisplay), c.shown);
            ASSERT_EQ(program.state().Gval, c.gval);
            ASSERT_TRUE(p.typeChar(w, key));
            EXPECT_EQ(w.text(kDisplay), std::string(1, key));
            EXPECT_EQ(program.state().Gval, key == '.' ? c.gval : 4);
            ASSERT_TRUE(p.typeText(w, "5"));
            EXPECT_EQ(w.text(kDisplay), key == '.' ? ".5" : "45") << "digits after the first append";
        }
    }
}

TEST_F(Keypad, ChainedOperatorComputesAsEqualsDoes) {
    type("2+3*");
    EXPECT_EQ(State().n1, 5);
    EXPECT_EQ(State().n2, 3);
    EXPECT_EQ(State().nOp, '*');
    EXPECT_EQ(State().At, NOP);
    EXPECT_EQ(gval(), 5);
    type("4");
    EXPECT_EQ(State().At, N2);
    type("=");
    EXPECT_EQ(display(), "20.000000");
    type("-");
    EXPECT_EQ(State().n1, 20) << "an operator after a result takes it as the first operand";
    EXPECT_EQ(State().At, NOP);
}

// An operator right after an operator takes its place, the display and operand as they were; a
// listener is told which one now waits.
struct ReplacedCase {
    const char* name;
    const char* keys;
    const char* spoken; // null: nothing said by the program itself
};

const ReplacedCase kReplacedCases[] = {
    {"operator after operator",    "2+*",   "Times replaces plus"      },
    {"after a chained operator",   "2+3*-", "Minus replaces times"     },
    {"divide after power",         "2^/",   "Divided by replaces power"},
    {"power after minus",          "2-^",   "Power replaces minus"     },
    {"the same operator again",    "2++",   "Plus replaces plus"       },
    {"an operator taken",          "2+",    nullptr                    },
    {"a chained operator taken",   "2+3*",  nullptr                    },
    {"an operator after a result", "2+3=*", nullptr                    },
};

TEST_F(Keypad, AnOperatorRightAfterAnOperatorReplacesIt) {
    for (const ReplacedCase& c : kReplacedCases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessPlatform p;
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        const std::string keys = c.keys;
        ASSERT_TRUE(p.typeText(w, keys.substr(0, keys.size() - 1)));
        const ZukState before = program.state();
        const std::string display = w.text(kDisplay);
        p.clearRecords();
        ASSERT_TRUE(p.typeText(w, keys.substr(keys.size() - 1)));
        std::vector<std::string> spoken;
        for (const platform::AnnouncementRecord& a : p.announcements()) {
            if (a.kind == platform::AnnouncementRecord::Kind::Spoken) {
                spoken.push_back(a.text);
            }
        }
        EXPECT_EQ(program.state().nOp, keys.back());
        EXPECT_EQ(program.state().At, NOP);
        if (c.spoken == nullptr) {
            EXPECT_TRUE(spoken.empty());
            continue;
        }
        EXPECT_EQ(spoken, std::vector<std::string>{c.spoken});
        EXPECT_EQ(w.text(kDisplay), display);
        EXPECT_EQ(program.state().n1, before.n1);
        EXPECT_EQ(program.state().Gval, before.Gval);
        EXPECT_EQ(p.beeps(), 0);
    }
}

// '=' or a chained operator on a divisor of 0 beeps, is said, and changes nothing at all: the
// divisor stays on the display to be typed again.
TEST_F(Keypad, DivisionByZeroIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        const char* keys; // the last key is refused
    };
    const Case cases[] = {
        {"equals",                               "8/0="    },
        {"Enter",                                "8/0\r"   },
        {"a chained operator",                   "8/0*"    },
        {"a divisor typed as 0.00",              "8/0.00=" },
        {"a point alone keeps n2 0",             "8/.="    },
        {"in a chain",                           "1+7/0="  },
        {"the typed zero as n2 of a former sum", "2+3=8/0="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessPlatform p;
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        const std::string keys = c.keys;
        ASSERT_TRUE(p.typeText(w, keys.substr(0, keys.size() - 1)));
        const ZukState before = program.state();
        const std::string display = w.text(kDisplay);
        p.clearRecords();
        ASSERT_TRUE(p.typeText(w, keys.substr(keys.size() - 1)));
        EXPECT_EQ(p.beeps(), 1);
        ASSERT_EQ(p.announcements().size(), 1u);
        EXPECT_EQ(p.announcements()[0].text, "Can't divide by 0");
        EXPECT_EQ(w.text(kDisplay), display);
        EXPECT_EQ(program.state().At, N2);
        EXPECT_EQ(program.state().nOp, '/');
        EXPECT_EQ(program.state().n1, before.n1);
        EXPECT_EQ(program.state().n2, before.n2);
        EXPECT_EQ(program.state().Gval, before.Gval);
        EXPECT_TRUE(p.boxes().empty());
    }
}

TEST_F(Keypad, OperandsAndOperatorAreKept) {
    type("12^3");
    EXPECT_EQ(State().n1, 12);
    EXPECT_EQ(State().nOp, '^');
    EXPECT_EQ(State().At, N2);
    type("=");
    EXPECT_EQ(State().n2, 3);
    EXPECT_EQ(State().n1, 1728);
}

// Every character presses the button of its own code, Enter "=" and the comma the point (the
// decimal separator of many layouts); any other beeps. Each starts afresh: a "/" then "0" and "="
// would be a refused division.
TEST_F(Keypad, EveryCharacterWithoutAButtonBeeps) {
    std::set<int> ids;
    for (const platform::ControlTemplate& c : res::kZukDialog.controls) {
        ids.insert(c.id);
    }
    for (int ch = 1; ch < 256; ++ch) {
        SCOPED_TRACE(ch);
        platform::HeadlessPlatform p;
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        EXPECT_TRUE(p.typeChar(w, ch));
        const int pressed = ch == '\r' ? '=' : (ch == ',' ? '.' : ch);
        const bool button = ids.count(pressed) > 0;
        EXPECT_EQ(p.beeps(), button ? 0 : 1);
        ASSERT_EQ(p.flashes().size(), button ? 1u : 0u);
        if (button) {
            EXPECT_EQ(p.flashes()[0].id, pressed);
        }
    }
}

TEST_F(Keypad, CharacterZeroBeeps) {
    zuk.WNDPROC(main, WM_CHAR, 0);
    EXPECT_EQ(platform.beeps(), 1);
}

// A character beyond Latin-1 is no key, whatever its low byte: "ı" (U+0131) is no 1.
TEST_F(Keypad, CharactersBeyondLatin1Beep) {
    struct Case {
        const char* name;
        int ch;
    } cases[] = {
        {"euro sign",         0x20AC },
        {"dotless i, byte 1", 0x131  },
        {"byte +",            0x12B  },
        {"byte =",            0x13D  },
        {"beyond 16 bits, 5", 0x10035},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int beeps = platform.beeps();
        EXPECT_TRUE(platform.key(main, platform::kVkOther, c.ch));
        EXPECT_EQ(platform.beeps() - beeps, 1);
        EXPECT_TRUE(platform.flashes().empty());
        EXPECT_EQ(display(), "");
    }
}

TEST_F(Keypad, TypedCharacterFlashesItsButtonThenActs) {
    std::string seen;
    platform.setFlashObserver(
        [&](const platform::FlashRecord&, platform::HeadlessWindow& w) { seen = w.text(kDisplay); });
    type("5");
    ASSERT_EQ(platform.flashes().size(), 1u);
    EXPECT_EQ(platform.flashes()[0].id, '5');
    EXPECT_EQ(platform.flashes()[0].times, 3);
    EXPECT_EQ(seen, "") << "the digit must be handled after its flash";
    EXPECT_EQ(display(), "5");

    type("\r\x1b\b");
    ASSERT_EQ(platform.flashes().size(), 4u);
    EXPECT_EQ(platform.flashes()[1].id, '=');
    EXPECT_EQ(platform.flashes()[2].id, kDisplay);
    EXPECT_EQ(platform.flashes()[3].id, kBackspace);
}

TEST_F(Keypad, KeysTypedDuringAFlashFollowInOrder) {
    platform.setFlashDeferred(true);
    type("12+");
    EXPECT_EQ(display(), "");
    platform.completeFlashes();
    while (platform.flashPending()) {
        platform.completeFlashes();
    }
    EXPECT_EQ(display(), "12");
    EXPECT_EQ(State().At, NOP);
}

TEST_F(Keypad, ClicksActAsTheirKeys) {
    for (int id : {'2', '+', '3', '='}) {
        EXPECT_TRUE(platform.click(main, id));
    }
    EXPECT_EQ(display(), "5.000000");
    EXPECT_TRUE(platform.flashes().empty()) << "a click does not flash";
}

TEST_F(Keypad, ClickOnTheDisplayClearsAsClrDoes) {
    type("42");
    EXPECT_TRUE(platform.click(main, kDisplay));
    EXPECT_EQ(display(), "0");
    EXPECT_EQ(gval(), 0);
}

// The display has the focus from the start, and takes it back after every key, click and
// dialog, so that a screen reader's review reads it: never the "7" the template lists first.
TEST_F(Keypad, TheDisplayHasTheFocus) {
    const int display = 4; // the first control with the display's id; "Clr" comes last
    ASSERT_EQ(res::kZukControls[display].id, kDisplay);
    ASSERT_TRUE(res::kZukControls[display].text.empty());
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step kSteps[] = {
        {"start",                 [] {}                                                                     },
        {"a typed key",           [&] { type("5"); }                                                        },
        {"a clicked button",      [&] { EXPECT_TRUE(platform.click(main, '7')); }                           },
        {"a conversion dialog",   [&] { EXPECT_TRUE(platform.click(open(kCmdDistance), dist::kCancel)); }   },
        {"the heart-rate dialog", [&] { EXPECT_TRUE(platform.click(open(kCmdPulse), res::pulse::kCancel)); }},
        {"the zones dialog",      [&] { EXPECT_TRUE(platform.click(open(kCmdZones), res::zones::kClose)); } },
        {"Clr",
         [&] {
             EXPECT_TRUE(platform.click(main, kDisplay));
             main.focusControl('9');
             type("1");
         }                                                                                                  },
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(main.focusIndex(), display);
    }
}

TEST_F(Keypad, NineteenCharactersAtMost) {
    type("1234567890123456789");
    ASSERT_EQ(display().size(), 19u);
    const double before = gval();
    type("5");
    EXPECT_EQ(platform.beeps(), 1);
    type(".");
    EXPECT_EQ(platform.beeps(), 2);
    EXPECT_EQ(display(), "1234567890123456789");
    EXPECT_EQ(gval(), before);

    type("\x1b"
         "123456789012345678.");
    ASSERT_EQ(display().size(), 19u);
    type(".");
    EXPECT_EQ(platform.beeps(), 2) << "a second point is refused without a beep";
}

struct PowCase {
    const char* name;
    const char* keys;
    const char* box; // nullptr: none
    const char* display;
    double gval;
};

const PowCase kPowCases[] = {
    {"zero to the zero",                        "0^0=",                      "pow: DOMAIN error",   "0.000000",  0    },
    {"negative base, fractional exponent",      "0-2=^.5=",                  "pow: DOMAIN error",   "0.000000",  0    },
    {"overflow",                                "10^400=",                   "pow: OVERFLOW error", "inf",       kInf },
    {"negative overflow",                       "0-10=^401=",                "pow: OVERFLOW error", "-inf",      -kInf},
    {"domain wins over overflow",               "0-10=^400.5=",              "pow: DOMAIN error",   "0.000000",  0    },
    {"negative base, whole exponent",           "0-2=^3=",                   nullptr,               "-8.000000", -8   },
    {"huge whole exponent of a negative base",  "0-2=^1000000000000000000=", "pow: OVERFLOW error", "inf",
     kInf                                                                                                             },
    {"zero to a positive power",                "0^2=",                      nullptr,               "0.000000",  0    },
    {"point alone as exponent leaves n2 at 0",  "10^.=",                     nullptr,               "1.000000",  1    },
    {"a chained power shows its box",           "0^0+",                      "pow: DOMAIN error",   "0.000000",  0    },
    {"a chained overflow shows its box",        "10^400*",                   "pow: OVERFLOW error", "inf",       kInf },
    {"a chain into a power of a negative base", "0-2^.5=",                   "pow: DOMAIN error",   "0.000000",  0    },
};

TEST_F(Keypad, PowerErrorsShowTheirBox) {
    for (const PowCase& c : kPowCases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessPlatform p;
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        p.typeText(w, c.keys);
        if (c.box) {
            ASSERT_EQ(p.boxes().size(), 1u);
            EXPECT_EQ(p.boxes()[0].caption, "zuk");
            EXPECT_EQ(p.boxes()[0].text, c.box);
        } else {
            EXPECT_TRUE(p.boxes().empty());
        }
        EXPECT_EQ(w.text(kDisplay), c.display);
        EXPECT_EQ(program.state().Gval, c.gval);
    }
}

TEST_F(Keypad, CalcItOperations) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double n1;
        int op;
        double n2;
        double result;
        int boxes;
    } cases[] = {
        {"add",                               2,     '+', 3,     5,    0},
        {"subtract",                          2,     '-', 3,     -1,   0},
        {"multiply overflows quietly",        1e308, '*', 10,    kInf, 0},
        {"divide",                            1,     '/', 4,     0.25, 0},
        {"divide by negative zero",           1,     '/', -0.0,  0,    0},
        {"unknown operator",                  2,     '%', 3,     0,    0},
        {"no operator yet",                   2,     0,   3,     0,    0},
        {"infinite exponent counts as whole", -2,    '^', kInf,  kInf, 0},
        {"negative infinite exponent",        -2,    '^', -kInf, 0,    0},
        {"negative zero base, zero exponent", -0.0,  '^', 0,     0,    1},
        {"zero base, negative exponent",      0,     '^', -1,    0,    1},
        {"infinite base is no overflow",      kInf,  '^', 2,     kInf, 0},
        {"underflow is no error",             10,    '^', -400,  0,    0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.clearRecords();
        EXPECT_EQ(CalcIt(State(), c.n1, c.op, c.n2), c.result);
        EXPECT_EQ(static_cast<int>(platform.boxes().size()), c.boxes);
    }
    EXPECT_TRUE(std::isnan(CalcIt(State(), nan, '^', 2)));
    EXPECT_TRUE(std::isnan(CalcIt(State(), kInf, '-', kInf)));
}

TEST_F(Keypad, NotANumberResultShows) {
    type("10^20=\b999*0=");
    EXPECT_TRUE(std::isnan(gval()));
    EXPECT_TRUE(display() == "nan" || display() == "-nan") << display();
    type("5");
    EXPECT_EQ(display(), "5") << "a digit starts a new number";
    EXPECT_EQ(gval(), 5);
}

TEST_F(Keypad, HelpOpensItsIndexAndClosingLetsGo) {
    EXPECT_TRUE(platform.menu(main, kCmdHelp));
    ASSERT_EQ(platform.helpCalls().size(), 1u);
    EXPECT_EQ(platform.helpCalls()[0].file, "pulvo.hlp");
    EXPECT_EQ(platform.helpCalls()[0].command, platform::HelpCommand::Index);
    EXPECT_EQ(platform.helpCalls()[0].data, 3u);
    EXPECT_EQ(platform.helpCalls()[0].owner, "ZUK");

    EXPECT_TRUE(platform.close(main));
    ASSERT_EQ(platform.helpCalls().size(), 2u);
    EXPECT_EQ(platform.helpCalls()[1].file, "pulvo.hlp");
    EXPECT_EQ(platform.helpCalls()[1].command, platform::HelpCommand::Quit);
    EXPECT_EQ(platform.helpCalls()[1].data, 0u);
    EXPECT_TRUE(platform.quitCalled());
    EXPECT_EQ(platform.quitCode(), 0);
    EXPECT_EQ(State().hwndMain, nullptr);
}

TEST_F(Keypad, StrayCommandsDoNothing) {
    type("12+");
    for (int id : {0, 1, 2, 1017, 2228, 2251, 65535}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(platform.command(main, id));
        EXPECT_EQ(display(), "12");
        EXPECT_EQ(State().At, NOP);
        EXPECT_EQ(dialog(), nullptr);
    }
    EXPECT_TRUE(platform.boxes().empty());
    EXPECT_EQ(platform.beeps(), 0);
}

TEST_F(Keypad, MainWindowTakesEveryCharacter) {
    EXPECT_FALSE(main.options().dialogKeys);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.caption(), "Strideon");
}

// The headless loop ends at once; the program's window goes with WINMAIN, letting go of help.
TEST(ZukProgram, WinMainRunsUntilQuit) {
    platform::HeadlessPlatform p;
    EXPECT_EQ(WINMAIN(p), 0);
    EXPECT_EQ(p.find("ZUK"), nullptr);
    ASSERT_EQ(p.helpCalls().size(), 1u);
    EXPECT_EQ(p.helpCalls()[0].command, platform::HelpCommand::Quit);
}

// Each program has its own values: keys typed into one leave the other as it was.
TEST(ZukProgram, TwoProgramsInOneProcessKeepTheirOwnValues) {
    platform::HeadlessPlatform p;
    MainWindow first(p);
    MainWindow second(p);
    platform::HeadlessWindow& a = platform::HeadlessPlatform::of(first.window());
    platform::HeadlessWindow& b = platform::HeadlessPlatform::of(second.window());
    ASSERT_TRUE(p.typeText(a, "2+3"));
    ASSERT_TRUE(p.typeText(b, "7*"));
    EXPECT_EQ(first.state().At, N2);
    EXPECT_EQ(first.state().nOp, '+');
    EXPECT_EQ(second.state().At, NOP);
    EXPECT_EQ(second.state().n1, 7);
    ASSERT_TRUE(p.typeText(a, "="));
    EXPECT_EQ(a.text(kDisplay), "5.000000");
    EXPECT_EQ(b.text(kDisplay), "7");
    EXPECT_EQ(second.state().Gval, 7);
    ASSERT_TRUE(p.menu(b, kCmdPulse));
    EXPECT_EQ(second.state().hDlg, p.activeModal());
    EXPECT_EQ(first.state().hDlg, nullptr);
}

} // namespace
} // namespace zuk::test
