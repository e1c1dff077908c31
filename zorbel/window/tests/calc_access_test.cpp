// What assistive technology gets from the main dialog on the headless platform: names, key
// tooltips read from the accelerator table, the displays' edit menu and the announcements.
#include "zorbel/window/calc_resources.h"
#include "zorbel/window/control_names.h"
#include "zorbel/window/tests/headless_fixture.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::AnnouncementRecord;
using platform::EditCommand;
using namespace zorbel::window::testing;

using AccessTest = CalcWindowTest;

TEST_F(AccessTest, EveryControlHasAName) {
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(win().accessibleName(c.id), c.name);
    }
    // The rest go by their captions; only the black frame (no id of its own) needs none.
    for (const auto& c : zorbel::res::kCalcControls) {
        if (c.kind == platform::ControlKind::BlackFrame)
            continue;
        SCOPED_TRACE(c.id);
        EXPECT_FALSE(win().accessibleName(c.id).empty());
        if (!c.text.empty() && !NamedOtherwise(c.id)) {
            EXPECT_EQ(win().accessibleName(c.id), c.text);
        }
    }
}

// The names stay when the displays show something: a name is not the text.
TEST_F(AccessTest, DisplayNamesOutliveTheirTexts) {
    Input("4 Enter 5");
    EXPECT_EQ(win().accessibleName(kLilStat), "Entry");
    EXPECT_EQ(win().accessibleName(kBigStat), "Stack");
    EXPECT_EQ(Stack(), "4.\n") << "the stack display's text is the visible lines";
}

TEST_F(AccessTest, TooltipsNameTheKeysOfTheTable) {
    for (const TipCase& c : kTipCases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(win().toolTip(c.button), c.tip);
    }
}

// Every key that flashes a button is named on that button, and a button that no key flashes
// has no tooltip: checked against the key cases, not against the table itself.
TEST_F(AccessTest, EveryFlashingKeyIsOnItsButton) {
    std::set<int> flashed;
    for (const AccelCase& c : kAccelCases) {
        if (c.button == 0)
            continue;
        SCOPED_TRACE(c.name);
        flashed.insert(c.button);
        const std::string tip = win().toolTip(c.button);
        // A character key by the name a tooltip's list gives it (a comma is "Comma").
        const std::string key =
            c.press.vk == kOther ? zorbel::window::KeyName({platform::AccelKind::Char, c.press.ch, 0}) : "";
        if (!key.empty()) {
            const std::string keys = tip.substr(tip.find(' ') + 1);
            std::vector<std::string> names;
            for (std::size_t at = 0; at <= keys.size();) {
                const std::size_t comma = std::min(keys.find(", ", at), keys.size());
                names.push_back(keys.substr(at, comma - at));
                at = comma + 2;
            }
            EXPECT_NE(std::find(names.begin(), names.end(), key), names.end()) << tip;
        } else {
            EXPECT_FALSE(tip.empty());
        }
    }
    for (const CtrlKeyCase& c : kCtrlKeyCases) {
        SCOPED_TRACE(c.caption);
        flashed.insert(c.button);
        EXPECT_EQ(win().toolTip(c.button), std::string("Key: Ctrl+") + c.letter);
    }
    for (const auto& c : zorbel::res::kCalcControls) {
        if (c.kind != platform::ControlKind::PushButton || flashed.contains(c.id))
            continue;
        SCOPED_TRACE(c.text);
        EXPECT_EQ(win().toolTip(c.id), "");
    }
}

// The functions, statistics, modes and stack operations each have a key: the keyboard reaches
// every button.
TEST_F(AccessTest, EveryFunctionStatisticAndModeHasAKey) {
    for (const auto& c : zorbel::res::kCalcControls) {
        if (c.kind != platform::ControlKind::PushButton && c.kind != platform::ControlKind::AutoRadioButton)
            continue;
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(win().toolTip(c.id).empty());
    }
}

// The help page's tables of the function, statistics, mode and stack keys name each key of the
// accelerator table with its button: a letter whose other case does the same as a capital, a
// letter whose capital does something else as itself, that capital as Shift plus the letter.
TEST(HelpPage, NamesEveryFunctionStatisticAndModeKey) {
    std::ifstream in(std::string(ZORBEL_HELP_DIR) + "/zorbel.html");
    ASSERT_TRUE(in) << "no help page";
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t from = page.find("<a name=\"keys\">");
    ASSERT_NE(from, std::string::npos);
    const std::string section = page.substr(from, page.find("<h2>", from) - from);

    using K = zorbel::res::K;
    const std::set<int> buttons{K::KeySqr, K::KeyLog,   K::KeySin,   K::KeySqrt, K::KeyAsin,
                                K::KeyLn,  K::KeyCos,   K::KeyExp,   K::KeyAcos, K::KeyMod,
                                K::KeyTan, K::KeySum,   K::KeyAtan,  K::KeyMean, K::KeyStdev,
                                K::KeyPi,  K::KeyPower, K::KeyRecip, K::KeyDec,  K::KeyHex,
                                K::KeySci, K::KeySwap,  K::KeyRot,   K::KeyDupe, K::KeyClearStack};
    const auto& table = zorbel::res::kCalcAccelerators;
    auto commandOf = [&](int ch) {
        for (const platform::Accelerator& a : table)
            if (a.kind == platform::AccelKind::Char && a.key == ch)
                return a.command;
        return -1;
    };
    std::set<int> named;
    for (const platform::Accelerator& a : table) {
        if (!buttons.contains(a.command))
            continue;
        std::string key = zorbel::window::KeyName(a);
        if (std::isalpha(a.key)) {
            const int lower = std::tolower(a.key), upper = std::toupper(a.key);
            if (commandOf(lower) == commandOf(upper))
                key = std::string(1, static_cast<char>(upper));
            else if (a.key == upper)
                key = "Shift+" + key;
        }
        std::string caption;
        for (const auto& c : zorbel::res::kCalcControls)
            if (c.id == a.command)
                caption = c.text;
        SCOPED_TRACE(key + " " + caption);
        EXPECT_NE(section.find("<kbd>" + key + "</kbd></td><td>" + caption), std::string::npos);
        named.insert(a.command);
    }
    EXPECT_EQ(named, buttons) << "every one has a key";
}

// The program's own announcements, the last one of each key, as the headless backend records them.
TEST_F(AccessTest, EachKeySaysWhatItChanged) {
    for (const SpokenCase& c : kSpokenCases) {
        SCOPED_TRACE(c.name);
        Input("C #10");
        Input(c.setup);
        TakeBoxes();
        p_.clearRecords();
        claimed_ = 0; // the records held the boxes too
        Input(c.keys);
        std::vector<std::string> said;
        for (const AnnouncementRecord& a : p_.announcements())
            if (a.kind == AnnouncementRecord::Kind::Spoken)
                said.push_back(a.text);
        EXPECT_EQ(said, *c.said != '\0' ? std::vector<std::string>{c.said} : std::vector<std::string>{});
        EXPECT_EQ(TakeBoxes(), *c.box != '\0' ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    }
}

// The rules on their own, including the button's name that a typed function key says first.
TEST(Announcement, SaysOnlyWhatTheEchoDoesNot) {
    using zorbel::window::Announcement;
    using zorbel::window::Shown;
    const Shown empty{};
    const Shown five{"", "5.\n3.\n", 0, 2, 0};
    struct Case {
        const char* name;
        int key;
        bool typed;
        Shown before, after;
        const char* said;
    };
    using zorbel::window::kEdited;
    using zorbel::window::kScrollEnded;
    const Shown sine{"", "0.958924275\n3.\n", 0, 2, 0};
    const Shown big{"", "1.00000000e+17\n", 0, 1, 1};
    // clang-format off
    const Case kCases[] = {
        {"typed function: its name first", 15,           true,  five,               sine,                  "Sin, 0.958924275"          },
        {"clicked function: its name too", 15,           false, five,               sine,                  "Sin, 0.958924275"          },
        {"typed digit joins the entry",    '7',          true,  {"2", "", 0, 0, 0}, {"27", "", 0, 0, 0},   ""                          },
        {"a mode switched by the value",   39,           true,  empty,              big,                   "Scientific, pushed 1.00000000e+17"},
        {"a scroll end: the view",         kScrollEnded, false, five,               {"", "3.\n", 1, 2, 0}, "view at 2 of 2, 3."        },
        {"nothing changed",                61,           true,  five,               five,                  ""                          },
        {"an edit that pasted",            kEdited,      false, empty,              {"12", "", 0, 0, 0},   "12"                        },
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Announcement(c.key, c.typed, c.before, c.after), c.said);
    }
}

// A sentence template's places, filled in the order the template has them (a translation may
// turn them round); anything else in braces is text.
TEST(Sentence, FillsItsPlacesInAnyOrder) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* expected;
    };
    const Case kCases[] = {
        {"{1}, {2}",                 {"Swap", "1."}, "Swap, 1."                },
        {"{2} before {1}",           {"a", "b"},     "b before a"              },
        {"{1} and {1}",              {"a"},          "a and a"                 },
        {"{2} has no value",         {"a"},          " has no value"           },
        {"braces {x} and {12} stay", {"a"},          "braces {x} and {12} stay"},
        {"ends in {",                {"a"},          "ends in {"               },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(zorbel::window::Sentence(c.pattern, c.values), c.expected);
    }
}

// Why an edit did nothing; a refused clipboard is read trimmed and at most 40 characters long,
// never cut inside a character.
TEST(EditRefusedText, SaysWhy) {
    using platform::EditCommand;
    struct Case {
        const char* name;
        EditCommand command;
        std::string clipboard;
        std::string expected;
    };
    const std::string forty(40, '7');
    const Case kCases[] = {
        {"undo",              EditCommand::Undo,  "",                            "Nothing to undo"       },
        {"redo",              EditCommand::Redo,  "",                            "Nothing to redo"       },
        {"copy",              EditCommand::Copy,  "12",                          "Nothing to copy"       },
        {"no number",         EditCommand::Paste, " abc\n",                      "Not a number: abc"     },
        {"only white space",  EditCommand::Paste, " \t\r\n",                     "Nothing to paste"      },
        {"empty",             EditCommand::Paste, "",                            "Nothing to paste"      },
        {"long",              EditCommand::Paste, forty + "99",                  "Not a number: " + forty},
        {"long with a UTF-8", EditCommand::Paste, forty.substr(1) + "\xc3\xa9x",
         "Not a number: " + forty.substr(1)                                                              },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zorbel::window::EditRefusedText(c.command, c.clipboard), c.expected);
    }
}

TEST(KeyName, NamesWhatAKeyboardShows) {
    using platform::AccelKind;
    struct Case {
        const char* name;
        platform::Accelerator entry;
        const char* expected;
    };
    static constexpr Case kCases[] = {
        {"digit",        {AccelKind::Char, '7', 55},                      "7"          },
        {"percent",      {AccelKind::Char, '%', 37},                      "%"          },
        {"space",        {AccelKind::Char, ' ', 32},                      "Space"      },
        {"enterChar",    {AccelKind::Char, 13, 39},                       "Enter"      },
        {"controlCode",  {AccelKind::Char, 1, 1},                         "Ctrl+A"     },
        {"latin1",       {AccelKind::Char, 0xE9, 1},                      "\xc3\xa9"   },
        {"rightArrow",   {AccelKind::VirtualKey, platform::kVkRight, 39}, "Right arrow"},
        {"backspaceKey", {AccelKind::VirtualKey, platform::kVkBack, 8},   "Backspace"  },
        {"deleteKey",    {AccelKind::VirtualKey, platform::kVkDelete, 1}, "Delete"     },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zorbel::window::KeyName(c.entry), c.expected);
    }
}

// A lower-case command flashes the upper-case button, so its key is named there; commands that
// are no key code name nothing.
TEST(KeyTip, FollowsTheFlashRule) {
    using platform::AccelKind;
    static constexpr platform::Accelerator kTable[] = {
        {AccelKind::Char, 'x', 'c'  },
        {AccelKind::Char, 'y', 'C'  },
        {AccelKind::Char, 'z', 0x143}, // 'C' + 256
    };
    EXPECT_EQ(zorbel::window::KeyTip(kTable, 'C'), "Keys: x, y");
    EXPECT_EQ(zorbel::window::KeyTip(kTable, 'c'), "");
    EXPECT_EQ(zorbel::window::KeyTip({}, 'C'), "");
}

TEST_F(AccessTest, BothDisplaysHaveTheEditMenu) {
    const std::vector<EditCommand> all{EditCommand::Copy, EditCommand::Paste, EditCommand::Undo,
                                       EditCommand::Redo};
    for (int id : {kLilStat, kBigStat}) {
        SCOPED_TRACE(id);
        const auto menu = win().editMenu(id);
        EXPECT_EQ(std::vector<EditCommand>(menu.begin(), menu.end()), all);
    }
    for (const auto& c : zorbel::res::kCalcControls) {
        if (c.id == kLilStat || c.id == kBigStat || c.id < 0)
            continue;
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(win().editMenu(c.id).empty());
    }
}

// A screen reader hears the displays change with each key, and every refusal as an alert.
TEST_F(AccessTest, ChangesAndRefusalsAreAnnounced) {
    struct Heard {
        AnnouncementRecord::Kind kind;
        int id;
        const char* text;
    };
    using enum AnnouncementRecord::Kind;
    struct Case {
        const char* name;
        const char* setup;
        const char* keys;
        std::vector<Heard> heard; // the last announcement of each control, and the alerts
        const char* box;
    };
    const Case kCases[] = {
        {"digit",   "", "7",       {{TextChange, kLilStat, "7"}},                                ""},
        {"push",    "", "7 Enter", {{TextChange, kLilStat, ""}, {TextChange, kBigStat, "7.\n"}}, ""},
        {"refusal",
         "1 Enter",     "+",
         {{Alert, 0, "Stack too short to add"}},
         "Quorvel Error|Stack too short to add"                                                    },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Input(std::string("C ") + c.setup);
        ASSERT_TRUE(p_.click(win(), K::KeyClearStack)); // Clear
        p_.clearRecords();
        claimed_ = 0;
        Input(c.keys);
        for (const Heard& h : c.heard) {
            SCOPED_TRACE(h.text);
            auto it =
                std::find_if(p_.announcements().rbegin(), p_.announcements().rend(),
                             [&](const AnnouncementRecord& a) { return a.kind == h.kind && a.id == h.id; });
            ASSERT_NE(it, p_.announcements().rend());
            EXPECT_EQ(it->text, h.text);
            EXPECT_EQ(it->window, h.kind == Alert ? "" : "Calc");
            if (h.kind == Alert) {
                EXPECT_EQ(it->caption, "Quorvel Error");
            }
        }
        std::vector<std::string> boxes;
        if (*c.box != '\0')
            boxes.push_back(c.box);
        EXPECT_EQ(TakeBoxes(), boxes);
    }
}

} // namespace
