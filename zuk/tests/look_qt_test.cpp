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

// The main window and every dialog lie wholly on the screen, at any scale: a window too large
// for it is drawn smaller, and a dialog stands where all of it shows.
TEST_F(ZukLook, EveryWindowFitsTheScreen) {
    EXPECT_EQ(platform::testing::outsideScreen(mainWidget()), std::vector<std::string>{}) << "main window";
    for (const char* item : {"&Distance", "&Weight", "&Speed", "Pace and &time", "&Pulse", "&Zones"}) {
        SCOPED_TRACE(item);
        openDialog(QString::fromLatin1(item));
        QWidget* dialog = dialogWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(platform::testing::outsideScreen(dialog), std::vector<std::string>{});
        EXPECT_TRUE(platform::testing::saveScreenshot(
            dialog, QStringLiteral("zuk-fit-") +
                        QString::fromLatin1(item).remove(QLatin1Char('&')).remove(QLatin1Char(' ')) +
                        QLatin1Char('-') + platform::testing::scaleName()));
        dialog->close(); // the title bar's close: Cancel
        settle();
        if (dialogWidget() != nullptr) {
            press("\x1b"); // Close
        }
        ASSERT_EQ(dialogWidget(), nullptr) << "the dialog stayed";
    }
}

} // namespace
} // namespace zuk::testing
