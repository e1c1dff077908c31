// ZUK's windows as they are drawn, at the scale factor of the run (QT_SCALE_FACTOR): every
// frame whole. Screenshots are named after the scale.
#include "zuk/tests/qt_fixture.h"

#include <string>
#include <vector>

namespace zuk::testing {
namespace {

constexpr int kKeypadFrame = 1017;

using ZukLook = ZukWindow;

TEST_F(ZukLook, TheKeypadFrameShowsItsFourSides) {
    press("12.5");
    QWidget* frame = platform_->control(*main_, kKeypadFrame);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(platform::testing::missingFrameSides(frame), std::vector<std::string>{})
        << "at " << frame->x() << ", " << frame->y();
    EXPECT_TRUE(platform::testing::saveScreenshot(mainWidget(), QStringLiteral("zuk-main-") +
                                                                    platform::testing::scaleName()));
}

} // namespace
} // namespace zuk::testing
