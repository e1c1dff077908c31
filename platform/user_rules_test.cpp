// The rules that make the windows usable without the mouse and without waiting: a close from
// the title bar, Tab and the arrow keys in radio groups, the wheel over a framed display, and
// the length of a button flash against a queue of typed keys (on a fake clock).
#include "platform/call_gate.h"
#include "platform/dialog_rules.h"
#include "platform/flash_timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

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

TEST(UserRules, TheTitleBarsCloseClicksADialogsCancelButton) {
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

TEST(UserRules, TabLeavesAGroupFromAnyOfItsButtonsAndArrowsStayInIt) {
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

TEST(UserRules, TheWheelOverAFramedDisplayGoesToTheBarBesideIt) {
    // clang-format off
    static constexpr ControlTemplate kStack[] = {
        {ControlKind::PushButton,   9,   "Swap", 97,  60, 28,  11, kNoStyle},  // 0
        {ControlKind::StaticLeft,   401, "",    130,   8, 80, 144, kBorder},   // 1
        {ControlKind::VScrollBar,   405, "",    212,   8,  8, 144, kNoStyle},  // 2
        {ControlKind::StaticLeft,   402, "",     13,  14, 72,  13, kBorder},   // 3: nothing beside it
        {ControlKind::StaticLeft,   403, "",    130, 160, 80,   8, kNoStyle},  // 4: no frame
        {ControlKind::VScrollBar,   406, "",    300,   8,  8, 144, kNoStyle},  // 5: too far
    };
    // clang-format on
    EXPECT_EQ(wheelBarFor(kStack, 1), 2);
    EXPECT_EQ(wheelBarFor(kStack, 0), -1);
    EXPECT_EQ(wheelBarFor(kStack, 2), -1) << "the bar takes its own wheel";
    EXPECT_EQ(wheelBarFor(kStack, 3), -1);
    EXPECT_EQ(wheelBarFor(kStack, 4), -1);
    EXPECT_EQ(wheelBarFor(kStack, 99), -1);
}

// A window that takes typed keys one flash after another, as the backends do: each key's
// flash starts when the one before has ended (or when the key arrives, if later); keys that
// arrive meanwhile wait and cut the running flash short.
struct Typed {
    std::vector<std::int64_t> flashStart, flashEnd; // per key, in ms
};

Typed typeKeys(const std::vector<std::int64_t>& arrivals) {
    Typed out;
    FlashTiming flash;
    std::size_t next = 0;
    std::int64_t free = 0; // when the window is idle again
    std::deque<std::int64_t> waiting;
    while (next < arrivals.size() || !waiting.empty()) {
        if (waiting.empty()) {
            waiting.push_back(arrivals[next++]);
        }
        const std::int64_t start = std::max(free, waiting.front());
        waiting.pop_front();
        while (next < arrivals.size() && arrivals[next] <= start) {
            waiting.push_back(arrivals[next++]);
        }
        flash.start(start, !waiting.empty());
        while (next < arrivals.size() && arrivals[next] < flash.end()) {
            flash.inputArrived(arrivals[next]);
            waiting.push_back(arrivals[next++]);
        }
        out.flashStart.push_back(start);
        out.flashEnd.push_back(flash.end());
        free = flash.end();
    }
    return out;
}

TEST(UserRules, FlashesAreShortWhileKeysWaitAndPlainlySeenOtherwise) {
    struct Case {
        const char* name;
        int keys;
        std::int64_t every; // ms between two keys
    } cases[] = {
        {"100 keys at once",           100, 0  },
        {"auto-repeat, 25 a second",   50,  40 },
        {"a fast typist, 12 a second", 30,  83 },
        {"a human pace, 8 a second",   20,  125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int64_t> arrivals;
        for (int i = 0; i < c.keys; ++i) {
            arrivals.push_back(i * c.every);
        }
        const Typed t = typeKeys(arrivals);
        ASSERT_EQ(t.flashEnd.size(), arrivals.size());
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(t.flashEnd[i] - t.flashStart[i], FlashTiming::kFrameMs) << "every flash shows a frame";
            EXPECT_LE(t.flashEnd[i] - t.flashStart[i], FlashTiming::kIdleMs);
            if (i > 0) {
                EXPECT_GE(t.flashStart[i], t.flashEnd[i - 1]) << "one after another, in order";
            }
        }
        // Worked off at 50 keys a second or more: never behind by more than the keys' count
        // at 20 ms each, plus the first flash.
        const std::int64_t drained = t.flashEnd.back() - arrivals.front();
        EXPECT_LE(drained, arrivals.back() + FlashTiming::kIdleMs + 20 * std::int64_t(arrivals.size()));
        if (c.every >= FlashTiming::kIdleMs) {
            // Nothing waits: each key flashes as long as into an idle window.
            for (std::size_t i = 0; i < arrivals.size(); ++i) {
                EXPECT_EQ(t.flashEnd[i] - t.flashStart[i], FlashTiming::kIdleMs);
            }
            EXPECT_EQ(drained, arrivals.back() + FlashTiming::kIdleMs) << "never falls behind";
        }
    }
    // 100 keys at once: one frame each while others wait; the last, with none behind it, as
    // long as into an idle window.
    const Typed burst = typeKeys(std::vector<std::int64_t>(100, 0));
    EXPECT_EQ(burst.flashEnd.back(), 99 * FlashTiming::kFrameMs + FlashTiming::kIdleMs);
}

TEST(UserRules, AKeyDuringAnIdleFlashCutsItToOneFrameFromItsStart) {
    FlashTiming f;
    f.start(1000, false);
    EXPECT_EQ(f.end(), 1040);
    EXPECT_FALSE(f.cut());
    f.inputArrived(1005);
    EXPECT_EQ(f.end(), 1016) << "not before one frame";
    EXPECT_TRUE(f.cut());
    f.start(2000, false);
    f.inputArrived(2030);
    EXPECT_EQ(f.end(), 2030) << "past the frame: ends at once";
    f.start(3000, true);
    EXPECT_EQ(f.end(), 3016);
    f.inputArrived(3001);
    EXPECT_EQ(f.end(), 3016);
}

TEST(UserRules, TheGateTellsWaitingInputFromInputThatOnlyCompletesEarlierInput) {
    bool flashing = true;
    CallGate gate(CallGate::Hooks{[](std::uint64_t, int) {}, [&] { return flashing; }, {}});
    std::vector<int> ran;
    gate.hold([&] { ran.push_back(1); }, false); // a key's release
    EXPECT_FALSE(gate.inputWaiting());
    gate.hold([&] { ran.push_back(2); }); // the next key's press
    EXPECT_TRUE(gate.inputWaiting());
    flashing = false;
    gate.settleIfIdle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(gate.inputWaiting());
}

} // namespace
} // namespace platform
