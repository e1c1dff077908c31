// What assistive technology is given: the names and tips of the controls, and what is said
// when the display changes or a box comes.
#include "zuk/tests/qt_fixture.h"

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

#include <QAccessible>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zuk::testing::accessibleName;
using zuk::testing::ZukPaceTime;
using zuk::testing::ZukWindow;

struct AccessCase {
    int id;
    const char* name;
    const char* tip;
};

const AccessCase kMainAccess[] = {
    {'7',           "7",       "Key: 7"        },
    {'=',           "EQU",     "Keys: =, Enter"},
    {8,             "<<",      "Key: Backspace"},
    {'^',           "^",       "Key: ^"        },
    {zuk::kDisplay, "Display", "Key: Esc"      },
};

TEST_F(ZukWindow, ControlsAreNamedAndTipsNameTheirKeys) {
    for (const AccessCase& c : kMainAccess) {
        SCOPED_TRACE(c.name);
        QWidget* w = platform_->control(*main_, c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(accessibleName(w).toStdString(), c.name);
        EXPECT_EQ(w->toolTip().toStdString(), c.tip);
    }
    for (QPushButton* b : mainWidget()->findChildren<QPushButton*>()) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_FALSE(accessibleName(b).isEmpty()) << "a button without a name";
        if (b->text() == QLatin1String("Clr")) {
            EXPECT_EQ(accessibleName(b), QStringLiteral("Clr"));
        }
    }
    platform::Window& pulse = openDialog(QStringLiteral("&Pulse"));
    EXPECT_EQ(accessibleName(platform_->control(pulse, 923)), QStringLiteral("Age"));
    EXPECT_EQ(accessibleName(platform_->control(pulse, 924)), QStringLiteral("Resting Heart Rate"));
    click(pulse, 915);
    platform::Window& distance = openDialog(QStringLiteral("&Distance"));
    EXPECT_EQ(accessibleName(platform_->control(distance, 104)), QStringLiteral("Feet"));
    click(distance, 111);
}

TEST_F(ZukPaceTime, FieldsAreNamedAndTipped) {
    platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
    const struct {
        int id;
        const char* name;
        const char* tip;
    } cases[] = {
        {501, "Distance",         "Distance in the unit checked beside it"     },
        {504, "Time",             "h:mm:ss, m:ss or a number of minutes"       },
        {505, "Pace",             "m:ss or a number of minutes, per km or mile"},
        {506, "Speed",            "km or miles per hour"                       },
        {507, "Solve",            "Fills in what is missing. Key: Enter"       },
        {508, "Race predictions", ""                                           },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = platform_->control(dlg, c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(accessibleName(w).toStdString(), c.name);
        EXPECT_EQ(w->toolTip().toStdString(), c.tip);
    }
    click(dlg, 510);
}

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER

using Strings = std::vector<std::string>;

// The recorder listens from before the window is made, as a screen reader would.
class ZukAnnounce : public ZukWindow {
  protected:
    platform::testing::AccessibilityRecorder heard_;
};

// A change of the display is said on the display (the button named "Display") with its new
// number, which is also read out as its value; a power error's box raises an alert with its
// caption and text.
TEST_F(ZukAnnounce, DisplayChangesAndBoxesAreHeard) {
    ASSERT_TRUE(heard_.active());
    struct Case {
        const char* name;
        const char* keys;
        const char* display;
        const char* box; // "caption|text" of the alert, or ""
    };
    const Case kCases[] = {
        {"digit",       "4",     "4",        ""                     },
        {"clear",       "\x1b",  "0",        ""                     },
        {"result",      "2+3\r", "5.000000", ""                     },
        {"power error",
         "\x1b"
         "0^0\r",                "0.000000", "zuk|pow: DOMAIN error"},
    };
    QWidget* shown = platform_->control(*main_, zuk::kDisplay);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard_.clear();
        press(c.keys);
        takeBoxes();
        ASSERT_EQ(display(), c.display);
        const auto update = heard_.last(QAccessible::TextUpdated, shown);
        ASSERT_TRUE(update.has_value());
        EXPECT_EQ(update->text.toStdString(), c.display) << "the new number is said";
        EXPECT_EQ(update->name.toStdString(), "Display");
        const auto value = heard_.last(QAccessible::ValueChanged, shown);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->value.toStdString(), c.display);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(shown);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), "Display");
        EXPECT_EQ(a->text(QAccessible::Value).toStdString(), c.display) << "the number is read out";
        EXPECT_EQ(heard_.alerts(), *c.box != '\0' ? Strings{c.box} : Strings{});
    }
}

#else

TEST(ZukAnnounce, NeedsQtsPlatformHeaders) {
    GTEST_SKIP() << "built without Qt's platform headers (qt6-base-private-dev): no event hook";
}

#endif

} // namespace
