// Which scroll bar a mouse wheel over a framed static text moves: the one beside the text,
// touching it, overlapping it by a dialog unit or a few units away, over some of its rows.
#include "platform/dialog_rules.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The text spans x 130..210 and y 8..152 (dialog units).
constexpr ControlTemplate kText{ControlKind::StaticLeft, 401, "", 130, 8, 80, 144, kBorder};

struct BarCase {
    const char* name;
    int x, y, cy;
    bool moved;
};

const BarCase kBars[] = {
    {"touching its right edge",              210, 8,   144, true },
    {"overlapping it by one unit",           209, 8,   144, true },
    {"overlapping it by two units",          208, 8,   144, false},
    {"two units away",                       212, 8,   144, true },
    {"eight units away",                     218, 8,   144, true },
    {"nine units away",                      219, 8,   144, false},
    {"touching and over its last row only",  210, 151, 20,  true },
    {"touching and below its last row",      210, 152, 20,  false},
    {"touching and over its first row only", 210, 0,   9,   true },
    {"touching and above its first row",     210, 0,   8,   false},
    {"overlapping by one, shorter than it",  209, 40,  40,  true },
};

TEST(WheelRules, TheBarBesideAFramedTextTakesItsWheel) {
    for (const BarCase& c : kBars) {
        SCOPED_TRACE(c.name);
        const ControlTemplate controls[] = {
            kText,
            {ControlKind::VScrollBar, 405, "", c.x, c.y, 8, c.cy, kNoStyle},
        };
        EXPECT_EQ(wheelBarFor(controls, 0), c.moved ? 1 : -1);
        EXPECT_EQ(wheelBarFor(controls, 1), -1) << "the bar takes its own wheel";
    }
}

TEST(WheelRules, OfTwoBarsBesideTheTextTheNearerOneTakesTheWheel) {
    struct Case {
        const char* name;
        int firstX, secondX;
        int taker;
    } cases[] = {
        {"the first touches",          210, 214, 1},
        {"the second touches",         216, 210, 2},
        {"the second overlaps by one", 211, 209, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ControlTemplate controls[] = {
            kText,
            {ControlKind::VScrollBar, 405, "", c.firstX,  8, 8, 144, kNoStyle},
            {ControlKind::VScrollBar, 406, "", c.secondX, 8, 8, 144, kNoStyle},
        };
        EXPECT_EQ(wheelBarFor(controls, 0), c.taker);
    }
}

TEST(WheelRules, TheWheelOverAFramedDisplayGoesToTheBarBesideIt) {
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

} // namespace
} // namespace platform
