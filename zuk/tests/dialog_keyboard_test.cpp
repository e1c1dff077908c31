// ZUK's dialogs on the headless backend without the mouse: the title bar's close acts as
// Cancel, and a conversion made with Tab, the arrows and Space is the one the clicks make.
#include "zuk/tests/session.h"

namespace zuk::test {
namespace {

namespace dist = res::distance;
namespace pu = res::pulse;
namespace spd = res::speed;
namespace wt = res::weight;

using Keyboard = Session;

TEST_F(Keyboard, TheTitleBarsCloseIsCancel) {
    struct Case {
        const char* name;
        int menu, chosen, otherSide;
    } cases[] = {
        {"distance", 2225, dist::kFromMeters,  dist::kToKilometers},
        {"weight",   2226, wt::kFromKilogram,  wt::kToGram        },
        {"speed",    2227, spd::kFromSecPerKm, spd::kToMinPerKm   },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type("\x1b"
             "5");
        platform::HeadlessWindow& d = open(c.menu);
        ASSERT_TRUE(platform.click(d, c.chosen));
        EXPECT_TRUE(platform.close(d));
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(display(), "5.000000");
        EXPECT_EQ(gval(), 5);
        // As after Cancel the earlier choice is gone: the other side alone converts nothing.
        platform::HeadlessWindow& again = open(c.menu);
        ASSERT_TRUE(platform.click(again, c.otherSide));
        EXPECT_EQ(dialog(), &again);
        EXPECT_TRUE(platform.close(again));
    }
    platform::HeadlessWindow& pulse = open(2230);
    ASSERT_TRUE(platform.setEditText(pulse, pu::kAge, "30"));
    ASSERT_TRUE(platform.setEditText(pulse, pu::kRest, "60"));
    EXPECT_TRUE(platform.close(pulse));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(platform.boxes().empty()) << "a close computes nothing";
}

// The result dialogs have no Cancel: the close is their Close button.
TEST_F(Keyboard, TheTitleBarsCloseIsCloseInTheResultDialogs) {
    struct Case {
        const char* name;
        int menu, field;
    } cases[] = {
        {"pace and time", kCmdPaceTime, res::pacetime::kDistance},
        {"zones",         kCmdZones,    res::zones::kAge        },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessWindow& d = open(c.menu);
        ASSERT_TRUE(platform.setEditText(d, c.field, "-5"));
        EXPECT_TRUE(platform.close(d));
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_TRUE(platform.boxes().empty()) << "a close computes nothing";
    }
}

TEST_F(Keyboard, ArrowsTabAndSpaceConvertAsClicks) {
    type("5");
    platform::HeadlessWindow& d = open(2225);
    // The dialog opens on Kilometers, the first source unit; Tab goes to the target column.
    ASSERT_TRUE(platform.key(d, platform::kVkSpace, ' ', false));
    EXPECT_TRUE(d.isChecked(dist::kFromKilometers));
    ASSERT_TRUE(platform.key(d, platform::kVkTab, 9, false));
    ASSERT_TRUE(platform.key(d, platform::kVkDown, 0, false));
    ASSERT_TRUE(platform.key(d, platform::kVkDown, 0, false));
    ASSERT_TRUE(platform.key(d, platform::kVkSpace, ' ', false)); // Miles
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(display(), "3.106856");
}

} // namespace
} // namespace zuk::test
