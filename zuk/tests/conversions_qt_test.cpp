// The conversion dialogs opened from the menu: a value converts on the second unit chosen,
// Esc and Enter close none of them, Cancel keeps the value.
#include "zuk/tests/qt_fixture.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

namespace dist = zuk::res::distance;
namespace spd = zuk::res::speed;
namespace wt = zuk::res::weight;

using zuk::testing::ZukWindow;

struct ConversionCase {
    const char* name;
    const char* keys;
    const char* menu;
    int first, second;
    const char* display;
    const char* screenshot; // taken after the first choice
};

const ConversionCase kConversionCases[] = {
    {"distance",             "5",   "&Distance", dist::kFromKilometers, dist::kToMiles,   "3.106856", "zuk-distance"},
    {"weight, target first", "10",  "&Weight",   wt::kToKilogram,       wt::kFromPound,   "4.535924", "zuk-weight"  },
    {"speed",                "100", "&Speed",    spd::kFromSecPerKm,    spd::kToMinPerKm, "1.666667", "zuk-speed"   },
};

TEST_F(ZukWindow, MenuOpensConversionsThatConvertOnTheSecondChoice) {
    for (const ConversionCase& c : kConversionCases) {
        SCOPED_TRACE(c.name);
        press("\x1b\b");
        press(c.keys);
        platform::Window& dlg = openDialog(QString::fromLatin1(c.menu));
        QWidget* w = platform_->widget(dlg);
        ASSERT_NE(w, nullptr);
        click(dlg, c.first);
        EXPECT_TRUE(dlg.isChecked(c.first));
        screenshot(w, c.screenshot);
        press("\r");
        ASSERT_EQ(state().hDlg, &dlg) << "Enter on the unit chosen closes no conversion dialog";
        click(dlg, c.second);
        EXPECT_EQ(state().hDlg, nullptr);
        EXPECT_EQ(display(), c.display);
        EXPECT_EQ(shownDisplay(), c.display);
    }
}

TEST_F(ZukWindow, CancelKeepsTheValue) {
    press("5");
    platform::Window& dlg = openDialog(QStringLiteral("&Distance"));
    click(dlg, dist::kFromMeters);
    click(dlg, dist::kCancel);
    EXPECT_EQ(state().hDlg, nullptr);
    EXPECT_EQ(display(), "5.000000");
    EXPECT_EQ(state().distance.from, 0);
    press("1");
    EXPECT_EQ(display(), "1") << "the main window takes keys again, a new number after the result";
}

} // namespace
