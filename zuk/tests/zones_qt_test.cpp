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

namespace zn = zuk::res::zones;

using zuk::testing::accessibleName;
using zuk::testing::ZukPaceTime;

TEST_F(ZukPaceTime, ZonesFromTheKeyboard) {
    platform::Window& dlg = openDialog(QStringLiteral("&Zones"));
    QWidget* w = platform_->widget(dlg);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Heart-Rate Zones"));
    EXPECT_EQ(QApplication::focusWidget(), platform_->control(dlg, zn::kAge));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("60"));
    press("\r");
    const std::string zones = "Zone 1 (50-60%): 125-138 bpm\nZone 2 (60-70%): 138-151 bpm\n"
                              "Zone 3 (70-80%): 151-164 bpm\nZone 4 (80-90%): 164-177 bpm\n"
                              "Zone 5 (90-100%): 177-190 bpm";
    EXPECT_EQ(dlg.text(zn::kResult), zones);
    auto* label = qobject_cast<QLabel*>(platform_->control(dlg, zn::kResult));
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->height(), label->sizeHint().height()) << "no zone line is cut off";
    EXPECT_GE(label->width(), label->sizeHint().width());
    screenshot(w, "zuk-zones");

    typeInto(dlg, zn::kMax, "x");
    click(dlg, zn::kShow);
    EXPECT_EQ(platform_->beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), field(dlg, zn::kMax));
    EXPECT_EQ(field(dlg, zn::kMax)->selectedText(), QStringLiteral("x"));
    EXPECT_EQ(dlg.text(zn::kResult), "") << "typing cleared the zones that no longer follow";
    EXPECT_EQ(dlg.text(zn::kMessage), "Maximum rate: type a number from 20 to 300, or leave it empty");
    auto* message = qobject_cast<QLabel*>(platform_->control(dlg, zn::kMessage));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(w->rect().contains(message->geometry())) << "the line fits the dialog";
    EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "no line of it is cut off";
    screenshot(w, "zuk-zones-refused");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(dlg.text(zn::kMessage), "") << "cleared by the next change";
    press("\r");
    EXPECT_EQ(dlg.text(zn::kResult), zones) << "an empty maximum again: 220 - age";
    EXPECT_EQ(accessibleName(platform_->control(dlg, zn::kMax)), QStringLiteral("Maximum rate (optional)"));
    EXPECT_EQ(accessibleName(platform_->control(dlg, zn::kResult)), QStringLiteral("Zones"));
    EXPECT_EQ(platform_->control(dlg, zn::kMax)->toolTip(),
              QStringLiteral("Beats per minute; empty: 220 - age"));
    click(dlg, zn::kClose);
    EXPECT_EQ(state().hDlg, nullptr);
}

TEST_F(ZukPaceTime, ZonesWithAMaximumAndNoAge) {
    platform::Window& dlg = openDialog(QStringLiteral("&Zones"));
    typeInto(dlg, zn::kRest, "60");
    typeInto(dlg, zn::kMax, "190");
    click(dlg, zn::kShow);
    EXPECT_EQ(platform_->beeps(), 0);
    EXPECT_EQ(dlg.text(zn::kResult).substr(0, 28), "Zone 1 (50-60%): 125-138 bpm");
    typeInto(dlg, zn::kAge, "300");
    EXPECT_EQ(dlg.text(zn::kResult), "") << "the age typed clears the zones";
    click(dlg, zn::kShow);
    EXPECT_EQ(platform_->beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), field(dlg, zn::kAge)) << "age 300 selects the age";
    EXPECT_EQ(dlg.text(zn::kMessage), "Age: type a number from 1 to 120");
    click(dlg, zn::kClose);
}

} // namespace
