#include "platform/dialog_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// clang-format off
//  kind                           id   text  x  y cx cy  style
constexpr ControlTemplate kControls[] = {
    {ControlKind::StaticLeft,      1,  "L",  0, 0, 1, 1, kNoStyle},          // 0
    {ControlKind::Edit,            2,  "",   0, 0, 1, 1, kTabStop},          // 1
    {ControlKind::AutoRadioButton, 3,  "A",  0, 0, 1, 1, kGroup},            // 2
    {ControlKind::AutoRadioButton, 4,  "B",  0, 0, 1, 1, kNoStyle},          // 3
    {ControlKind::PushButton,      5,  "P",  0, 0, 1, 1, kTabStop},          // 4
    {ControlKind::RadioButton,     6,  "C",  0, 0, 1, 1, kNoStyle},          // 5
    {ControlKind::AutoRadioButton, 7,  "D",  0, 0, 1, 1, kGroup},            // 6
    {ControlKind::PushButton,      8,  "OK", 0, 0, 1, 1, kGroup | kTabStop}, // 7
};
// clang-format on

constexpr Accelerator kAccel[] = {
    {AccelKind::Char,       'a',       100},
    {AccelKind::VirtualKey, kVkReturn, 101},
    {AccelKind::Char,       'A',       102},
    {AccelKind::VirtualKey, kVkOther,  103},
};

TEST(DialogRules, AcceleratorsMatchVirtualKeysFirstThenTheExactCharacter) {
    struct Case {
        int vk, ch;
        std::optional<int> command;
    } cases[] = {
        {kVkOther,  'a', 103         }, // a virtual key beats the character it types
        {kVkReturn, 13,  101         },
        {kVkLeft,   'a', 100         },
        {kVkLeft,   'A', 102         }, // case matters
        {kVkLeft,   'b', std::nullopt},
        {kVkLeft,   0,   std::nullopt}, // no character, no character entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vk " << c.vk << " ch " << c.ch);
        EXPECT_EQ(acceleratorCommand(kAccel, c.vk, c.ch), c.command);
    }
}

TEST(DialogRules, TabRingRunsBothWaysAlsoFromAControlThatIsNoTabStop) {
    struct Case {
        int focus;
        bool back;
        int next;
    } cases[] = {
        {1,  false, 4},
        {4,  false, 7},
        {7,  false, 1}, // forward, round the ring
        {1,  true,  7},
        {7,  true,  4},
        {4,  true,  1}, // backward
        {-1, false, 1},
        {-1, true,  7}, // from the window itself
        {3,  false, 4},
        {3,  true,  1}, // from a control that is no tab stop: on from where it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.focus << (c.back ? " back" : " forward"));
        EXPECT_EQ(nextTabStop(kControls, c.focus, c.back), c.next);
    }
    EXPECT_EQ(firstTabStop(kControls), 1);
    std::span<const ControlTemplate> none(kControls, 1);
    EXPECT_EQ(nextTabStop(none, 0, false), -1);
    EXPECT_EQ(firstTabStop(none), -1);
}

// A tab order of the window's own: the ring in its order, the tab stops it leaves out after it
// in template order; a radio button off the ring leaves by its group's stop both ways.
TEST(DialogRules, TabOrderOfTheWindowLeadsTheRing) {
    // static 1, push 5, the A/B radio group (A its stop); edit 2 and OK (index 7) have kTabStop.
    constexpr ControlId kOrder[] = {1, 5, 3, 99, 5};
    EXPECT_EQ(tabRing(kControls, kOrder), (std::vector<int>{0, 4, 2, 1, 7}))
        << "an unknown id and a repeated one are passed over";
    EXPECT_EQ(firstTabStop(kControls, kOrder), 0);
    struct Case {
        int focus;
        bool back;
        int next;
    } cases[] = {
        {0,  false, 4},
        {4,  false, 2},
        {2,  false, 1},
        {1,  false, 7},
        {7,  false, 0}, // round the ring
        {0,  true,  7},
        {4,  true,  0},
        {3,  false, 1}, // B, which the arrows reach: on from A
        {3,  true,  4},
        {5,  true,  0}, // C: from the nearest stop before it in its group, P
        {6,  false, 0}, // D, a group of its own off the ring: the ends
        {6,  true,  7},
        {-1, false, 0},
        {-1, true,  7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.focus << (c.back ? " back" : " forward"));
        EXPECT_EQ(nextTabStop(kControls, c.focus, c.back, kOrder), c.next);
    }
    for (int i : {0, 1, 2, 4, 7}) {
        EXPECT_TRUE(isTabStop(kControls, i, kOrder)) << i;
    }
    for (int i : {3, 5, 6}) {
        EXPECT_FALSE(isTabStop(kControls, i, kOrder)) << i;
    }
    EXPECT_EQ(tabRing(kControls), (std::vector<int>{1, 4, 7})) << "without one: the kTabStop controls";
    const KeyRoute tab = routeKey(kControls, kAccel, true, 4, kVkTab, 9, false, kOrder);
    EXPECT_EQ(tab.kind, KeyRoute::Kind::MoveFocus);
    EXPECT_EQ(tab.index, 2);
}

// A field's label is the first captioned static text after it; its hints are the statics after
// that on its row, up to the next control that is no static text.
TEST(DialogRules, AFieldsLabelAndHintsFollowItInTheTemplate) {
    // clang-format off
    //  kind                        id  text          x   y    cx  cy  style
    constexpr ControlTemplate kFields[] = {
        {ControlKind::Edit,         1,  "",           48, 7,   44, 12, kTabStop}, // 0: label only
        {ControlKind::StaticLeft,   2,  "Distance",   6,  9,   40, 10, kNoStyle}, // 1
        {ControlKind::Edit,         3,  "",           48, 46,  60, 12, kTabStop}, // 2: label, hint
        {ControlKind::StaticLeft,   4,  "Time",       6,  48,  40, 10, kNoStyle}, // 3
        {ControlKind::StaticLeft,   5,  "h:mm:ss",    112, 48, 82, 10, kNoStyle}, // 4
        {ControlKind::StaticLeft,   6,  "Results",    6,  70,  80, 10, kNoStyle}, // 5: another row
        {ControlKind::Edit,         7,  "",           48, 90,  60, 12, kTabStop}, // 6: an empty static first
        {ControlKind::StaticCenter, 8,  "",           6,  90,  40, 10, kNoStyle}, // 7
        {ControlKind::StaticCenter, 9,  "Age",        6,  104, 40, 10, kNoStyle}, // 8
        {ControlKind::PushButton,   10, "OK",         6,  120, 40, 14, kTabStop}, // 9
        {ControlKind::StaticLeft,   11, "unit",       112, 90, 40, 10, kNoStyle}, // 10: after a button
        {ControlKind::Edit,         12, "",           48, 140, 60, 12, kTabStop}, // 11: nothing after it
    };
    // clang-format on
    struct Case {
        int field;
        int label;
        std::vector<int> hints;
    } cases[] = {
        {0,  1,  {} },
        {2,  3,  {4}},
        {6,  8,  {} },
        {11, -1, {} },
        {1,  -1, {} }, // a static text is no field
        {-1, -1, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const FieldTexts texts = fieldTextsOf(kFields, c.field);
        EXPECT_EQ(texts.label, c.label);
        EXPECT_EQ(texts.hints, c.hints);
    }
}

TEST(DialogRules, AutomaticRadioGroupRunsFromItsGroupMarkToTheNext) {
    EXPECT_EQ(radioGroupOf(kControls, 2), (std::vector<int>{2, 3, 5}))
        << "plain radio buttons lose their mark too";
    EXPECT_EQ(radioGroupOf(kControls, 3), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(radioGroupOf(kControls, 6), (std::vector<int>{6}));
    EXPECT_EQ(radioGroupOf(kControls, 1), (std::vector<int>{})) << "the first control starts a group";
    EXPECT_TRUE(radioGroupOf(kControls, 99).empty());
}

TEST(DialogRules, KeysRouteByTheDialogManagersOrder) {
    using Kind = KeyRoute::Kind;
    struct Case {
        const char* name;
        bool dialogKeys;
        int focus, vk, ch;
        bool shift;
        Kind kind;
        int command, index;
        CommandSource source = CommandSource::DialogKey;
    } cases[] = {
        {"accelerator before Enter", true, 4,                          kVkReturn, 13,                   false,                                Kind::Command,                101,                          -1,
         CommandSource::Accelerator},
        {"accelerator without keys",                          false,     4, kVkLeft,     'a',                  false,                                               Kind::Command,                                                     100,                      -1,
         CommandSource::Accelerator},
        {"Esc is Cancel", true,     4,                 kVkEscape,                      27,                                     false,                                                Kind::Command,                                                     kIdCancel,                                        -1                                                       },
        {"Tab",                        true,                            4,                                                  kVkTab,                                9,                        false,     Kind::MoveFocus, 0,7},
        {"Shift+Tab off a non-stop",                         true,                             3,                              kVkTab,           9,  true,   Kind::MoveFocus,                    0,                                                                                  1                                                                                                                                                                                 },
        {"Space on a button",                         true,                             4,                                     kVkSpace,                  ' ',         false, Kind::ClickFocused,         0,4},
        {"Space on a radio button",                         true,                             3,                               kVkSpace,            ' ',   false, Kind::ClickFocused,               0,                                                                                              3                                                                                                                                                                                                                                                                                                                                        },
        {"Space in an edit field",                         true,                             1,                                kVkSpace,             ' ',    false, Kind::ToFocus,              0,1},
        {"typing without focus",                         true,                             -1,                                  kVkLeft,               'x',     false, Kind::ToFocus,            0,                                                                                           -1                                                                                                                                                                                                                                                                                                                                                                                                                                                                                              },
        {"character without keys",                        false,                            4,                               kVkEscape,            27,    false, Kind::Char,                0,-1},
        {"no character without keys",                        false,                            4,                            kVkDelete,         0, false, Kind::NoChar,                    0,                                                                                                  -1                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                    },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyRoute r = routeKey(kControls, kAccel, c.dialogKeys, c.focus, c.vk, c.ch, c.shift);
        EXPECT_EQ(r.kind, c.kind);
        if (c.kind == Kind::Command) {
            EXPECT_EQ(r.command, c.command);
            EXPECT_EQ(r.source, c.source);
        } else if (c.kind != Kind::Char && c.kind != Kind::NoChar) {
            EXPECT_EQ(r.index, c.index);
        }
    }
}

TEST(DialogRules, EditShortcutsAndControlCharacters) {
    EXPECT_EQ(editCommandForCtrlKey('c', false), EditCommand::Copy);
    EXPECT_EQ(editCommandForCtrlKey('V', false), EditCommand::Paste);
    EXPECT_EQ(editCommandForCtrlKey('z', false), EditCommand::Undo);
    EXPECT_EQ(editCommandForCtrlKey('z', true), EditCommand::Redo);
    EXPECT_EQ(editCommandForCtrlKey('y', false), EditCommand::Redo);
    EXPECT_EQ(editCommandForCtrlKey('c', true), std::nullopt);
    EXPECT_EQ(editCommandForCtrlKey('a', false), std::nullopt);
    EXPECT_EQ(ctrlCharacterOf('a'), 1);
    EXPECT_EQ(ctrlCharacterOf('Z'), 26);
    EXPECT_EQ(ctrlCharacterOf('1'), 0);
}

TEST(DialogRules, ScrollStepsClampIntoTheRange) {
    struct Case {
        ScrollAction action;
        int pos, thumb, expected;
    } cases[] = {
        {ScrollAction::LineUp,        0,  0,  0 },
        {ScrollAction::LineDown,      5,  0,  6 },
        {ScrollAction::PageUp,        5,  0,  0 },
        {ScrollAction::PageDown,      5,  0,  15},
        {ScrollAction::PageDown,      45, 0,  50},
        {ScrollAction::ThumbTrack,    5,  70, 50},
        {ScrollAction::ThumbPosition, 5,  20, 20},
        {ScrollAction::Top,           5,  0,  0 },
        {ScrollAction::Bottom,        5,  0,  50},
        {ScrollAction::EndScroll,     7,  0,  7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        EXPECT_EQ(scrolledPosition(c.action, c.pos, 0, 50, c.thumb), c.expected);
    }
    EXPECT_FALSE(endsWithEndScroll(ScrollAction::ThumbTrack));
    EXPECT_FALSE(endsWithEndScroll(ScrollAction::EndScroll));
    EXPECT_TRUE(endsWithEndScroll(ScrollAction::ThumbPosition));
}

TEST(DialogRules, CaptionsReadAnAmpersandPairAsOneAndDropAMnemonicMark) {
    struct Case {
        const char* caption;
        const char* shown;
        const char* mnemonic;
    } cases[] = {
        {"&Help",              "Help",              "H"       },
        {"Pace and &time",     "Pace and time",     "t"       },
        {"A && B",             "A & B",             ""        }, // a pair is an ampersand, not a mark
        {"&&&Save",            "&Save",             "S"       }, // a pair, then a mark
        {"Ends &",             "Ends &",            ""        }, // a last '&' marks nothing
        {"&",                  "&",                 ""        },
        {"",                   "",                  ""        },
        {"Plain",              "Plain",             ""        },
        {"&One &Two",          "One Two",           "O"       }, // the first mark is the mnemonic
        {"&\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", "\xc3\xa9"}, // a mark before a two-byte character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withoutMnemonic(c.caption), c.shown) << c.caption;
        EXPECT_EQ(mnemonicOf(c.caption), c.mnemonic) << c.caption;
    }
    // A Cancel button is found by its caption as read.
    // clang-format off
    constexpr ControlTemplate buttons[] = {
        {ControlKind::PushButton, 10, "C&&ancel", 0, 0, 1, 1, kNoStyle},
        {ControlKind::PushButton, 11, "Can&cel",  0, 0, 1, 1, kNoStyle},
    };
    // clang-format on
    EXPECT_EQ(cancelButton(buttons), 1);
}

TEST(DialogRules, CloseAndMenuRules) {
    constexpr DialogTemplate closable{"A", "A", 0, 0, 1, 1, kSysMenu, DialogFont::System, {}};
    constexpr DialogTemplate fixed{"B", "B", 0, 0, 1, 1, kCaption, DialogFont::System, {}};
    EXPECT_EQ(closeRule(closable, false), CloseRule::Destroy);
    EXPECT_EQ(closeRule(closable, true), CloseRule::Cancel);
    EXPECT_EQ(closeRule(fixed, true), CloseRule::Ignore);

    static constexpr MenuItem popup[] = {
        {"&One", 201},
        {"-",    0  }
    };
    static constexpr MenuItem bar[] = {
        {"&File", 0, popup},
        {"&Help",       300 }
    };
    EXPECT_TRUE(menuHasCommand(bar, 201));
    EXPECT_TRUE(menuHasCommand(bar, 300));
    EXPECT_FALSE(menuHasCommand(bar, 0));
    EXPECT_FALSE(menuHasCommand(bar, 202));
}

} // namespace
} // namespace platform
