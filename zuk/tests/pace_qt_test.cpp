// The pace-and-time dialog, driven as a user does: clicks into the fields, typed text, Tab,
// Enter or the buttons; solving, predictions, Use pace and refused input.
#include "zuk/tests/qt_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using zuk::testing::ZukPaceTime;

struct PaceWindowCase {
    const char* name;
    int unit;   // 502 km, 503 mi
    int preset; // 511 to 514, or 0
    const char* distance;
    const char* time;
    const char* pace;
    const char* speed;
    bool enter;            // Enter in the last field instead of a click on Solve
    const char* solved[4]; // distance, time, pace, speed afterwards
    const char* screenshot;
};

const PaceWindowCase kPaceWindowCases[] = {
    {"10 km in 50:00",   502, 0,   "10", "50:00",   "", "",   true, {"10", "50:00", "5:00", "12.00"},          "zuk-pacetime"},
    {"marathon at 5:00",
     502,                     514,
     "",                                 "",
     "5:00",                                            "",
     false,                                                         {"42.195", "3:30:58.5", "5:00", "12.00"},
     nullptr                                                                                                                 },
    {"half in 1:45:00",
     502,                     513,
     "",                                 "1:45:00",
     "",                                                "",
     true,                                                          {"21.0975", "1:45:00", "4:58.6", "12.06"},
     nullptr                                                                                                                 },
    {"5 mi at 8:00",
     503,                     0,
     "5",                                "",
     "8:00",                                            "",
     false,                                                         {"5", "40:00", "8:00", "7.50"},
     "zuk-pacetime-miles"                                                                                                    },
    {"40:00 at 12 km/h", 502, 0,   "",   "40:00",   "", "12", true, {"8", "40:00", "5:00", "12.00"},           nullptr       },
};

TEST_F(ZukPaceTime, ExamplesSolveInTheRealDialog) {
    for (const PaceWindowCase& c : kPaceWindowCases) {
        SCOPED_TRACE(c.name);
        platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
        QWidget* w = platform_->widget(dlg);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pace and Time"));
        EXPECT_TRUE(dlg.isChecked(502)) << "km checked at every opening";
        click(dlg, c.unit);
        EXPECT_TRUE(dlg.isChecked(c.unit));
        if (c.preset) {
            click(dlg, c.preset);
        }
        typeInto(dlg, 501, c.distance);
        typeInto(dlg, 504, c.time);
        typeInto(dlg, 505, c.pace);
        typeInto(dlg, 506, c.speed);
        if (c.enter) {
            press("\r");
        } else {
            click(dlg, 507);
        }
        ASSERT_EQ(state().hDlg, &dlg) << "Solve keeps the dialog open";
        EXPECT_EQ(shown(dlg, 501), c.solved[0]);
        EXPECT_EQ(shown(dlg, 504), c.solved[1]);
        EXPECT_EQ(shown(dlg, 505), c.solved[2]);
        EXPECT_EQ(shown(dlg, 506), c.solved[3]);
        EXPECT_EQ(dlg.text(508).substr(0, 3), "5K ") << "predictions shown";
        EXPECT_EQ(platform_->beeps(), 0);
        if (c.screenshot) {
            screenshot(w, c.screenshot);
        }
        press("\x1b");
        EXPECT_EQ(state().hDlg, nullptr) << "Esc closes";
    }
}

TEST_F(ZukPaceTime, PredictionsOfTheFirstExample) {
    platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
    typeInto(dlg, 501, "10");
    typeInto(dlg, 504, "50:00");
    click(dlg, 507);
    auto* label = qobject_cast<QLabel*>(platform_->control(dlg, 508));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("5K 23:59\n10K 50:00\nHalf marathon 1:50:19\nMarathon 3:50:01"));
    QWidget* w = platform_->widget(dlg);
    const QRect inside = w->rect();
    EXPECT_TRUE(inside.contains(label->geometry())) << "the four lines fit the dialog";
    EXPECT_GE(label->height(), label->sizeHint().height()) << "no prediction line is cut off";
    click(dlg, 510);
}

TEST_F(ZukPaceTime, TabOrderAndUsePace) {
    press("7");
    platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
    EXPECT_EQ(QApplication::focusWidget(), platform_->control(dlg, 501)) << "the distance field first";
    const int order[] = {502, 503, 511, 512, 513, 514, 504, 505, 506, 507, 509, 510, 501};
    for (int id : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), platform_->control(dlg, id)) << "Tab to " << id;
    }
    typeInto(dlg, 505, "5:30");
    click(dlg, 509);
    EXPECT_EQ(state().hDlg, nullptr);
    EXPECT_EQ(state().Gval, 5.5);
    EXPECT_EQ(shownDisplay(), "5.500000");
}

TEST_F(ZukPaceTime, BadInputSelectsTheFieldAndKeepsGval) {
    press("7");
    platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
    typeInto(dlg, 501, "10");
    typeInto(dlg, 505, "5:75");
    const int beeps = platform_->beeps();
    click(dlg, 507);
    EXPECT_EQ(platform_->beeps() - beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), field(dlg, 505));
    EXPECT_EQ(field(dlg, 505)->selectedText(), QStringLiteral("5:75"));
    EXPECT_EQ(shown(dlg, 504), "") << "nothing else changes";
    screenshot(platform_->widget(dlg), "zuk-pacetime-refused");
    click(dlg, 509);
    EXPECT_EQ(platform_->beeps() - beeps, 2);
    ASSERT_EQ(state().hDlg, &dlg) << "Use pace with a bad pace keeps the dialog";
    click(dlg, 510);
    EXPECT_EQ(state().Gval, 7);
    EXPECT_EQ(shownDisplay(), "7.000000");
}

} // namespace
