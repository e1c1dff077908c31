// The pace-and-time dialog, driven as a user does: clicks into the fields, typed text, Tab,
// Enter or the buttons; solving, predictions, Use pace and refused input.
#include "zuk/tests/qt_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

namespace {

namespace pt = zuk::res::pacetime;
namespace pu = zuk::res::pulse;
namespace zn = zuk::res::zones;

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
    {"10 km in 50:00",
     pt::kKm,
     0,                              "10",
     "50:00",                                         "",
     "",                                                            true,
     {"10", "50:00", "5:00", "12.00"},
     "zuk-pacetime"                                                                                                          },
    {"marathon at 5:00",
     pt::kKm,
     pt::kMarathon,
     "",                                   "",
     "5:00",                                                  "",
     false,                                                                {"42.195", "3:30:58.5", "5:00", "12.00"},
     nullptr                                                                                                                 },
    {"half in 1:45:00",
     pt::kKm,
     pt::kHalf,
     "",                                   "1:45:00",
     "",                                                      "",
     true,                                                                 {"21.0975", "1:45:00", "4:58.6", "12.06"},
     nullptr                                                                                                                 },
    {"5 mi at 8:00",
     pt::kMi,
     0,                              "5",
     "",                                              "8:00",
     "",                                                            false,
     {"5", "40:00", "8:00", "7.50"},
     "zuk-pacetime-miles"                                                                                                    },
    {"40:00 at 12 km/h", pt::kKm, 0, "",   "40:00",   "",     "12", true,  {"8", "40:00", "5:00", "12.00"},           nullptr},
};

TEST_F(ZukPaceTime, ExamplesSolveInTheRealDialog) {
    for (const PaceWindowCase& c : kPaceWindowCases) {
        SCOPED_TRACE(c.name);
        platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
        QWidget* w = platform_->widget(dlg);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pace and time"));
        EXPECT_TRUE(dlg.isChecked(pt::kKm)) << "km checked at every opening";
        click(dlg, c.unit);
        EXPECT_TRUE(dlg.isChecked(c.unit));
        if (c.preset) {
            click(dlg, c.preset);
        }
        typeInto(dlg, pt::kDistance, c.distance);
        typeInto(dlg, pt::kTime, c.time);
        typeInto(dlg, pt::kPace, c.pace);
        typeInto(dlg, pt::kSpeed, c.speed);
        if (c.enter) {
            press("\r");
        } else {
            click(dlg, pt::kSolve);
        }
        ASSERT_EQ(state().hDlg, &dlg) << "Solve keeps the dialog open";
        EXPECT_EQ(shown(dlg, pt::kDistance), c.solved[0]);
        EXPECT_EQ(shown(dlg, pt::kTime), c.solved[1]);
        EXPECT_EQ(shown(dlg, pt::kPace), c.solved[2]);
        EXPECT_EQ(shown(dlg, pt::kSpeed), c.solved[3]);
        EXPECT_EQ(dlg.text(pt::kPredictions).substr(0, 3), "5K ") << "predictions shown";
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
    typeInto(dlg, pt::kDistance, "10");
    typeInto(dlg, pt::kTime, "50:00");
    click(dlg, pt::kSolve);
    auto* label = qobject_cast<QLabel*>(platform_->control(dlg, pt::kPredictions));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("5K 23:59\n10K 50:00\nHalf marathon 1:50:19\nMarathon 3:50:01"));
    QWidget* w = platform_->widget(dlg);
    const QRect inside = w->rect();
    EXPECT_TRUE(inside.contains(label->geometry())) << "the four lines fit the dialog";
    EXPECT_GE(label->height(), label->sizeHint().height()) << "no prediction line is cut off";
    click(dlg, pt::kClose);
}

TEST_F(ZukPaceTime, TabOrderAndUsePace) {
    press("7");
    platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
    EXPECT_EQ(QApplication::focusWidget(), platform_->control(dlg, pt::kDistance))
        << "the distance field first";
    const int order[] = {pt::kKm,       pt::kMi,    pt::k5K,      pt::k10K,   pt::kHalf,
                         pt::kMarathon, pt::kTime,  pt::kPace,    pt::kSpeed, pt::kSolve,
                         pt::kUsePace,  pt::kClose, pt::kDistance};
    for (int id : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), platform_->control(dlg, id)) << "Tab to " << id;
    }
    typeInto(dlg, pt::kPace, "5:30");
    click(dlg, pt::kUsePace);
    EXPECT_EQ(state().hDlg, nullptr);
    EXPECT_EQ(state().Gval, 5.5);
    EXPECT_EQ(shownDisplay(), "5.500000");
}

TEST_F(ZukPaceTime, BadInputSelectsTheFieldAndKeepsGval) {
    press("7");
    platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
    typeInto(dlg, pt::kDistance, "10");
    typeInto(dlg, pt::kPace, "5:75");
    const int beeps = platform_->beeps();
    click(dlg, pt::kSolve);
    EXPECT_EQ(platform_->beeps() - beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), field(dlg, pt::kPace));
    EXPECT_EQ(field(dlg, pt::kPace)->selectedText(), QStringLiteral("5:75"));
    EXPECT_EQ(shown(dlg, pt::kTime), "") << "nothing else changes";
    EXPECT_EQ(dlg.text(pt::kMessage), "Pace: type m:ss or minutes per km");
    screenshot(platform_->widget(dlg), "zuk-pacetime-refused");
    click(dlg, pt::kUsePace);
    EXPECT_EQ(platform_->beeps() - beeps, 2);
    ASSERT_EQ(state().hDlg, &dlg) << "Use pace with a bad pace keeps the dialog";
    click(dlg, pt::kClose);
    EXPECT_EQ(state().Gval, 7);
    EXPECT_EQ(shownDisplay(), "7.000000");
}

// The whole text of a field replaced by typing, as a user selects it and types over it.
void retype(QLineEdit* e, const char* text) {
    QTest::mouseClick(e, Qt::LeftButton);
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(text));
}

TEST_F(ZukPaceTime, UnitSwitchAndWhatIsKeptInTheRealDialog) {
    platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
    click(dlg, pt::kMarathon);
    typeInto(dlg, pt::kTime, "3:30:00");
    press("\r");
    EXPECT_EQ(shown(dlg, pt::kPace), "4:58.6");
    const std::string predictions = dlg.text(pt::kPredictions);
    click(dlg, pt::kMi);
    EXPECT_EQ(shown(dlg, pt::kDistance), "26.2188");
    EXPECT_EQ(shown(dlg, pt::kTime), "3:30:00");
    EXPECT_EQ(shown(dlg, pt::kPace), "8:00.6");
    EXPECT_EQ(shown(dlg, pt::kSpeed), "7.49");
    EXPECT_EQ(dlg.text(pt::kPredictions), predictions);
    click(dlg, pt::kKm);
    retype(field(dlg, pt::kPace), "4:30");
    settle();
    EXPECT_EQ(shown(dlg, pt::kTime), "") << "the time no longer follows the pace typed";
    EXPECT_EQ(shown(dlg, pt::kSpeed), "");
    EXPECT_EQ(dlg.text(pt::kPredictions), "");
    press("\r");
    EXPECT_EQ(shown(dlg, pt::kTime), "3:09:52.7") << "42.195 km at 4:30";
    retype(field(dlg, pt::kTime), "3:00:00");
    settle();
    EXPECT_EQ(shown(dlg, pt::kPace), "");
    press("\r");
    EXPECT_EQ(shown(dlg, pt::kPace), "4:16");
    EXPECT_EQ(platform_->beeps(), 0);
    click(dlg, pt::kClose);
}

TEST_F(ZukPaceTime, TheRefusalsLineFitsAndClearsOnTheNextChange) {
    platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
    click(dlg, pt::kMi);
    typeInto(dlg, pt::kDistance, "62138");
    typeInto(dlg, pt::kPace, "8:00");
    click(dlg, pt::kSolve);
    EXPECT_EQ(platform_->beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), field(dlg, pt::kDistance));
    EXPECT_EQ(field(dlg, pt::kDistance)->selectedText(), QStringLiteral("62138"));
    EXPECT_EQ(dlg.text(pt::kMessage), "Distance: type a number from 0.0006 to 62137.1192 mi");
    auto* line = qobject_cast<QLabel*>(platform_->control(dlg, pt::kMessage));
    ASSERT_NE(line, nullptr);
    QWidget* w = platform_->widget(dlg);
    EXPECT_TRUE(w->rect().contains(line->geometry())) << "the line fits the dialog";
    EXPECT_GE(line->height(), line->heightForWidth(line->width())) << "no part of it is cut off";
    screenshot(w, "zuk-pacetime-line");
    QTest::keyClicks(field(dlg, pt::kDistance), QStringLiteral("2"));
    settle();
    EXPECT_EQ(dlg.text(pt::kMessage), "");
    click(dlg, pt::kClose);
}

// Qt sends a click for a radio button that is already checked too: the run stays as it is, by
// the mouse and by Space on the focused unit.
TEST_F(ZukPaceTime, ClickingTheCheckedUnitConvertsNothing) {
    platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
    for (const int unit : {pt::kKm, pt::kMi}) {
        SCOPED_TRACE(unit == pt::kKm ? "km" : "mi");
        click(dlg, unit);
        retype(field(dlg, pt::kDistance), "10");
        retype(field(dlg, pt::kTime), "50:00");
        press("\r");
        ASSERT_EQ(shown(dlg, pt::kPace), "5:00");
        const std::string predictions = dlg.text(pt::kPredictions);
        click(dlg, unit);
        platform_->control(dlg, unit)->setFocus();
        press(" ");
        EXPECT_TRUE(dlg.isChecked(unit));
        EXPECT_EQ(shown(dlg, pt::kDistance), "10");
        EXPECT_EQ(shown(dlg, pt::kTime), "50:00");
        EXPECT_EQ(shown(dlg, pt::kPace), "5:00");
        EXPECT_EQ(shown(dlg, pt::kSpeed), "12.00");
        EXPECT_EQ(dlg.text(pt::kPredictions), predictions);
    }
    click(dlg, pt::kClose);
}

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER

using Strings = std::vector<std::string>;

class ZukDialogsHeard : public ZukPaceTime {
  protected:
    platform::testing::AccessibilityRecorder heard_;

    // What the screen reader was told since the last call, once the handling is over.
    Strings said() {
        settle();
        QTest::qWait(50);
        Strings s = heard_.spoken();
        heard_.clear();
        return s;
    }
};

TEST_F(ZukDialogsHeard, SolveAPresetARefusalAndTheZonesAreSaid) {
    ASSERT_TRUE(heard_.active());
    platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
    said();
    click(dlg, pt::kMarathon);
    EXPECT_EQ(said(), Strings{"Distance 42.195 kilometres"});
    typeInto(dlg, pt::kTime, "3:30:00");
    said();
    press("\r");
    EXPECT_EQ(said(), Strings{"Pace 4:58.6 per kilometre, speed 12.06 kilometres per hour. Predictions: 5K "
                              "21:54, 10K 45:39, Half marathon 1:40:43, Marathon 3:30:00."});
    retype(field(dlg, pt::kTime), "x");
    said();
    press("\r");
    EXPECT_EQ(said(), Strings{"Time: type h:mm:ss, m:ss or minutes"});
    click(dlg, pt::kClose);

    platform::Window& zones = openDialog(QStringLiteral("&Zones"));
    typeInto(zones, zn::kRest, "60");
    typeInto(zones, zn::kMax, "190");
    said();
    press("\r");
    const Strings five = said();
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(five[0].substr(0, 54), "Zone 1, 50 to 60 percent, 125 to 138 beats per minute.");
    EXPECT_NE(five[0].find("Zone 5, 90 to 100 percent, 177 to 190 beats per minute."), std::string::npos);
    click(zones, zn::kClose);
}

TEST_F(ZukDialogsHeard, ZonesSaysWhyItRefused) {
    ASSERT_TRUE(heard_.active());
    platform::Window& zones = openDialog(QStringLiteral("&Zones"));
    typeInto(zones, zn::kAge, "30");
    typeInto(zones, zn::kRest, "60");
    typeInto(zones, zn::kMax, "x");
    said();
    press("\r");
    EXPECT_EQ(platform_->beeps(), 1);
    EXPECT_EQ(said(), Strings{"Maximum rate: type a number from 20 to 300, or leave it empty"});
    click(zones, zn::kClose);
}

TEST_F(ZukDialogsHeard, PulseSaysWhyItRefused) {
    ASSERT_TRUE(heard_.active());
    platform::Window& pulse = openDialog(QStringLiteral("&Pulse"));
    typeInto(pulse, pu::kRest, "60");
    said();
    click(pulse, pu::kOk);
    EXPECT_EQ(platform_->beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), field(pulse, pu::kAge));
    EXPECT_EQ(said(), Strings{"Age: not a number"});
    click(pulse, pu::kCancel);
}

#endif

} // namespace
