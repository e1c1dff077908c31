// The heart-rate zones dialog from the keyboard: its zones, a refused field, names and tips.
#include "zuk/tests/qt_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

using zuk::testing::accessibleName;
using zuk::testing::ZukPaceTime;

TEST_F(ZukPaceTime, ZonesFromTheKeyboard) {
    platform::Window& dlg = openDialog(QStringLiteral("&Zones"));
    QWidget* w = platform_->widget(dlg);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Heart-Rate Zones"));
    EXPECT_EQ(QApplication::focusWidget(), platform_->control(dlg, 601));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("60"));
    press("\r");
    const std::string zones = "Zone 1 (50-60%): 125-138 bpm\nZone 2 (60-70%): 138-151 bpm\n"
                              "Zone 3 (70-80%): 151-164 bpm\nZone 4 (80-90%): 164-177 bpm\n"
                              "Zone 5 (90-100%): 177-190 bpm";
    EXPECT_EQ(dlg.text(606), zones);
    auto* label = qobject_cast<QLabel*>(platform_->control(dlg, 606));
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->height(), label->sizeHint().height()) << "no zone line is cut off";
    EXPECT_GE(label->width(), label->sizeHint().width());
    screenshot(w, "zuk-zones");

    typeInto(dlg, 603, "x");
    click(dlg, 604);
    EXPECT_EQ(platform_->beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), field(dlg, 603));
    EXPECT_EQ(field(dlg, 603)->selectedText(), QStringLiteral("x"));
    EXPECT_EQ(dlg.text(606), zones) << "a refusal changes nothing";
    EXPECT_EQ(accessibleName(platform_->control(dlg, 603)), QStringLiteral("Maximum rate (optional)"));
    EXPECT_EQ(accessibleName(platform_->control(dlg, 606)), QStringLiteral("Zones"));
    EXPECT_EQ(platform_->control(dlg, 603)->toolTip(), QStringLiteral("Beats per minute; empty: 220 - age"));
    click(dlg, 605);
    EXPECT_EQ(state().hDlg, nullptr);
}

} // namespace
