// ZUK's windows as they are drawn, at the scale factor of the run (QT_SCALE_FACTOR): every
// frame whole. Screenshots are named after the scale.
#include "zuk/tests/qt_fixture.h"

#include <QFontMetrics>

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

// The keypad follows the desktop's font size, as a dialog in the desktop font does: at 9, 11 and
// 13 points its captions are about as large as the menu bar's, each still fits its button, and
// the window lies on the screen.
TEST_F(ZukLook, TheKeypadFollowsTheDesktopFontSize) {
    const QFont before = QApplication::font();
    struct Restore {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore{before};
    for (const double points : {9.0, 11.0, 13.0}) {
        SCOPED_TRACE(points);
        TearDown();
        QFont desktop = before;
        desktop.setPointSizeF(points);
        QApplication::setFont(desktop);
        SetUp();
        auto* bar = mainWidget()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        const int menuText = bar->fontMetrics().height();
        const QList<QAbstractButton*> buttons = mainWidget()->findChildren<QAbstractButton*>();
        ASSERT_FALSE(buttons.isEmpty());
        for (QAbstractButton* b : buttons) {
            const QString caption = QString(b->text()).remove(QLatin1Char('&'));
            if (caption.isEmpty() || !b->isVisible()) {
                continue;
            }
            SCOPED_TRACE(caption.toStdString());
            const QFontMetrics fm(b->font());
            EXPECT_GE(fm.height() * 10, menuText * 8) << "the keys' text is small under the menu bar";
            EXPECT_LE(fm.horizontalAdvance(caption), b->width() - 2) << "the caption is cut";
            EXPECT_LE(fm.height(), b->height()) << "the caption is cut";
        }
        EXPECT_EQ(platform::testing::outsideScreen(mainWidget()), std::vector<std::string>{});
        EXPECT_TRUE(platform::testing::saveScreenshot(
            mainWidget(), QStringLiteral("zuk-font-%1pt-").arg(points) + platform::testing::scaleName()));
    }
}

} // namespace
} // namespace zuk::testing
