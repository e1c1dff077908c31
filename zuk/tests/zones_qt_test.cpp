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
    EXPECT_EQ(dlg.text(606), "") << "typing cleared the zones that no longer follow";
    EXPECT_EQ(dlg.text(607), "Maximum rate: type a number from 20 to 300, or leave it empty");
    auto* message = qobject_cast<QLabel*>(platform_->control(dlg, 607));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(w->rect().contains(message->geometry())) << "the line fits the dialog";
    EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "no line of it is cut off";
    screenshot(w, "zuk-zones-refused");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(dlg.text(607), "") << "cleared by the next change";
    press("\r");
    EXPECT_EQ(dlg.text(606), zones) << "an empty maximum again: 220 - age";
    EXPECT_EQ(accessibleName(platform_->control(dlg, 603)), QStringLiteral("Maximum rate (optional)"));
    EXPECT_EQ(accessibleName(platform_->control(dlg, 606)), QStringLiteral("Zones"));
    EXPECT_EQ(platform_->control(dlg, 603)->toolTip(), QStringLiteral("Beats per minute; empty: 220 - age"));
    click(dlg, 605);
    EXPECT_EQ(state().hDlg, nullptr);
}

TEST_F(ZukPaceTime, ZonesWithAMaximumAndNoAge) {
    platform::Window& dlg = openDialog(QStringLiteral("&Zones"));
    typeInto(dlg, 602, "60");
    typeInto(dlg, 603, "190");
    click(dlg, 604);
    EXPECT_EQ(platform_->beeps(), 0);
    EXPECT_EQ(dlg.text(606).substr(0, 28), "Zone 1 (50-60%): 125-138 bpm");
    typeInto(dlg, 601, "300");
    EXPECT_EQ(dlg.text(606), "") << "the age typed clears the zones";
    click(dlg, 604);
    EXPECT_EQ(platform_->beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), field(dlg, 601)) << "age 300 selects the age";
    EXPECT_EQ(dlg.text(607), "Age: type a number from 1 to 120");
    click(dlg, 605);
}

} // namespace
