// The rules that make a dialog usable without the mouse: a close from the title bar, Tab
// and the arrow keys in radio groups, Space on the focused button.
#include "platform/dialog_rules.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Two unit columns, a label and Cancel, as a conversion dialog lays them out.
// clang-format off
//  kind                         id    text        x    y   cx  cy  style
constexpr ControlTemplate kColumns[] = {
    {ControlKind::RadioButton,  101, "Km",        4,   9,  64, 12, kGroup | kTabStop}, // 0
    {ControlKind::RadioButton,  102, "Meters",    4,  27,  64, 12, kNoStyle},          // 1
    {ControlKind::RadioButton,  103, "Miles",     4,  44,  64, 12, kNoStyle},          // 2
    {ControlKind::RadioButton,  121, "Km",      121,  10,  64, 12, kGroup | kTabStop}, // 3
    {ControlKind::RadioButton,  122, "Meters",  121,  28,  64, 12, kNoStyle},          // 4
    {ControlKind::StaticCenter, 112, "TO>>",     71,  13,  29,  9, kGroup},            // 5
    {ControlKind::PushButton,   111, "CAN&CEL",  69, 107,  40, 12, kGroup | kTabStop}, // 6
};
// clang-format on

constexpr DialogTemplate kModal{"DLG",   "Dialog", 0, 0, 100, 100, kCaption | kModalFrame, DialogFont::System,
                                kColumns};

TEST(KeyboardRules, TheTitleBarsCloseClicksADialogsCancelButton) {
    static constexpr ControlTemplate kById[] = {
        {ControlKind::PushButton, 7,         "Cancel", 0, 0, 1, 1, kNoStyle},
        {ControlKind::PushButton, kIdCancel, "Stop",   0, 0, 1, 1, kNoStyle},
    };
    static constexpr ControlTemplate kNone[] = {
        {ControlKind::StaticLeft, 5, "Cancel", 0, 0, 1, 1, kNoStyle},
        {ControlKind::PushButton, 6, "OK",     0, 0, 1, 1, kNoStyle},
    };
    EXPECT_EQ(cancelButton(kColumns), 6) << "captioned Cancel, any case, mnemonic ignored";
    EXPECT_EQ(cancelButton(kById), 1) << "the Cancel id comes first";
    EXPECT_EQ(cancelButton(kNone), -1) << "a static text is no button";
    // A dialog that only shows results leaves by its Close button; Cancel comes first.
    static constexpr ControlTemplate kClose[] = {
        {ControlKind::PushButton, 508, "Solve",  0, 0, 1, 1, kNoStyle},
        {ControlKind::PushButton, 510, "C&lose", 0, 0, 1, 1, kNoStyle},
    };
    static constexpr ControlTemplate kCloseAndCancel[] = {
        {ControlKind::PushButton, 510, "CLOSE",  0, 0, 1, 1, kNoStyle},
        {ControlKind::PushButton, 511, "Cancel", 0, 0, 1, 1, kNoStyle},
    };
    static constexpr ControlTemplate kCloseText[] = {
        {ControlKind::StaticLeft, 5, "Close", 0, 0, 1, 1, kNoStyle},
    };
    EXPECT_EQ(cancelButton(kClose), 1) << "captioned Close, any case, mnemonic ignored";
    EXPECT_EQ(cancelButton(kCloseAndCancel), 1) << "Cancel before Close";
    EXPECT_EQ(cancelButton(kCloseText), -1) << "a static text is no button";
    constexpr DialogTemplate results{"R",   "R", 0, 0, 1, 1, kCaption | kModalFrame, DialogFont::System,
                                     kClose};
    EXPECT_EQ(closeRule(results, true), CloseRule::ClickCancel) << "closed by its Close button";

    EXPECT_EQ(closeRule(kModal, true), CloseRule::ClickCancel) << "no system menu, and still closable";
    constexpr DialogTemplate bare{"B", "B", 0, 0, 1, 1, kCaption | kModalFrame, DialogFont::System, kNone};
    constexpr DialogTemplate menu{"M", "M", 0, 0, 1, 1, kSysMenu, DialogFont::System, kNone};
    EXPECT_EQ(closeRule(bare, true), CloseRule::Ignore);
    EXPECT_EQ(closeRule(menu, true), CloseRule::Cancel);
    EXPECT_EQ(closeRule(kModal, false), CloseRule::Ignore) << "a top-level window needs its system menu";
}

TEST(KeyboardRules, TabLeavesAGroupFromAnyOfItsButtonsAndArrowsStayInIt) {
    struct Case {
        const char* name;
        int focus, vk;
        bool shift;
        int next;
    } cases[] = {
        {"Tab from the first of a column",  0, kVkTab,   false, 3},
        {"Tab from further down a column",  2, kVkTab,   false, 3},
        {"Tab from the second column",      4, kVkTab,   false, 6},
        {"Tab round the ring",              6, kVkTab,   false, 0},
        {"Shift+Tab from down the column",  4, kVkTab,   true,  0},
        {"Shift+Tab from a column's first", 3, kVkTab,   true,  0},
        {"Shift+Tab round the ring",        1, kVkTab,   true,  6},
        {"Down",                            0, kVkDown,  false, 1},
        {"Right",                           1, kVkRight, false, 2},
        {"Down wraps within the column",    2, kVkDown,  false, 0},
        {"Up wraps within the column",      0, kVkUp,    false, 2},
        {"Left",                            4, kVkLeft,  false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyRoute r = routeKey(kColumns, {}, true, c.focus, c.vk, 0, c.shift);
        EXPECT_EQ(r.kind, KeyRoute::Kind::MoveFocus);
        EXPECT_EQ(r.index, c.next);
    }
    // A button alone in its group and a window without dialog keys keep their arrows.
    EXPECT_EQ(routeKey(kColumns, {}, true, 6, kVkDown, 0, false).kind, KeyRoute::Kind::ToFocus);
    EXPECT_EQ(routeKey(kColumns, {}, false, 0, kVkDown, 0, false).kind, KeyRoute::Kind::NoChar);
    // An accelerator still comes first.
    constexpr Accelerator down[] = {
        {AccelKind::VirtualKey, kVkDown, 40}
    };
    EXPECT_EQ(routeKey(kColumns, down, true, 0, kVkDown, 0, false).kind, KeyRoute::Kind::Command);
    // Space on the unit that has the focus chooses it, as a click does.
    KeyRoute space = routeKey(kColumns, {}, true, 4, kVkSpace, ' ', false);
    EXPECT_EQ(space.kind, KeyRoute::Kind::ClickFocused);
    EXPECT_EQ(space.index, 4);
}

} // namespace
} // namespace platform
