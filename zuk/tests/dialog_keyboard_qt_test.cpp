// ZUK's dialogs without the mouse, on Qt's offscreen platform: the conversion dialogs from the
// keyboard alone (Tab between the two unit columns and Cancel, arrows within a column, Space
// chooses), and the close request of the title bar (its close button or Alt+F4) acting as
// Cancel. Screenshots of each dialog with its focus mark, at the scale factor of the run and
// under a dark palette.
#include "zuk/zuk.h"

#include "platform/qt/qt_platform.h"
#include "platform/qt/testing/qt_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace dist = zuk::res::distance;
namespace pu = zuk::res::pulse;
namespace spd = zuk::res::speed;
namespace wt = zuk::res::weight;

using platform::QtPlatform;

class ZukDialogKeyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_ = std::make_unique<QtPlatform>();
        platform_->setMessageBoxPresenter([this](const platform::BoxInfo& b) { boxes_.push_back(b); });
        zuk_ = std::make_unique<zuk::MainWindow>(*platform_);
        main_ = &zuk_->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWidget()));
    }
    void TearDown() override {
        zuk_.reset();
        platform_.reset();
        QApplication::setPalette(QPalette());
    }

    QWidget* mainWidget() const { return platform_->widget(*main_); }
    zuk::ZukState& state() const { return zuk_->state(); }
    platform::Window* dialog() const { return state().hDlg; }

    void settle() {
        QDeadlineTimer guard(10000);
        while (platform_->flashPending() && !guard.hasExpired()) {
            QTest::qWait(5);
        }
        ASSERT_FALSE(platform_->flashPending()) << "a flash never ended";
        QCoreApplication::processEvents();
    }

    // A key on whatever has the keyboard in the active window.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) {
            target = dialog() ? platform_->widget(*dialog()) : mainWidget();
        }
        QTest::keyClick(target, k, mods);
        settle();
    }
    void type(const char* s) {
        for (; *s; ++s) {
            QTest::keyClick(mainWidget(), *s);
        }
        settle();
    }

    platform::Window& open(const char* item) {
        auto* bar = mainWidget()->findChild<QMenuBar*>();
        EXPECT_NE(bar, nullptr);
        for (QAction* a : bar->findChildren<QAction*>()) {
            if (a->text() == QLatin1String(item)) {
                a->trigger();
                break;
            }
        }
        settle();
        EXPECT_NE(dialog(), nullptr) << item;
        QWidget* w = platform_->widget(*dialog());
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return *dialog();
    }

    // The control id that has the focus in `w`, or 0.
    int focused(platform::Window& w) {
        QWidget* f = QApplication::focusWidget();
        for (const platform::ControlTemplate& c : w.dialogTemplate().controls) {
            if (platform_->control(w, c.id) == f) {
                return c.id;
            }
        }
        return 0;
    }

    void save(platform::Window& w, const QString& name) {
        QDir().mkpath(QStringLiteral(ZUK_SCREENSHOT_DIR));
        const QString path = QStringLiteral(ZUK_SCREENSHOT_DIR "/") + name + QLatin1Char('-') +
                             platform::testing::scaleName() + QStringLiteral(".png");
        QWidget* widget = platform_->widget(w);
        ASSERT_NE(widget, nullptr) << "the dialog is gone";
        EXPECT_TRUE(widget->grab().save(path)) << path.toStdString();
    }

    // The window manager's close button and Alt+F4 both ask the window to close.
    void closeFromTitleBar(platform::Window& w) { platform_->widget(w)->close(); }

    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<zuk::MainWindow> zuk_; // goes before the platform
    platform::Window* main_ = nullptr;
    std::vector<platform::BoxInfo> boxes_;
};

struct Dialog {
    const char* menu;
    const char* shot;
    int firstSource, lastSource, firstTarget, lastTarget, cancel;
};

const Dialog kDialogs[] = {
    {"&Distance", "zuk-keys-distance", dist::kFromKilometers, dist::kFromInches,    dist::kToKilometers,
     dist::kToInches,                                                                                                  dist::kCancel},
    {"&Weight",   "zuk-keys-weight",   wt::kFromGram,         wt::kFromPound,       wt::kToGram,         wt::kToPound, wt::kCancel  },
    {"&Speed",    "zuk-keys-speed",    spd::kFromMinPerKm,    spd::kFromSecPerMile, spd::kToMinPerKm,
     spd::kToSecPerMile,                                                                                               spd::kCancel },
};

TEST_F(ZukDialogKeyboard, TabGoesRoundTheTwoColumnsAndCancel) {
    for (const Dialog& d : kDialogs) {
        SCOPED_TRACE(d.menu);
        platform::Window& w = open(d.menu);
        EXPECT_EQ(focused(w), d.firstSource) << "the dialog opens on the first source unit";
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(w), d.firstTarget);
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(w), d.cancel);
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(w), d.firstSource);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(w), d.cancel);
        // From further down a column Tab still goes on to the next column.
        key(Qt::Key_Tab);
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        EXPECT_EQ(focused(w), d.firstSource + 2);
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(w), d.firstTarget);
        key(Qt::Key_Space); // leave by a choice made from the keyboard
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Space);
        ASSERT_EQ(dialog(), nullptr);
    }
}

TEST_F(ZukDialogKeyboard, ArrowsMoveWithinAColumnAndWrap) {
    for (const Dialog& d : kDialogs) {
        SCOPED_TRACE(d.menu);
        platform::Window& w = open(d.menu);
        const int units = d.lastSource - d.firstSource + 1;
        key(Qt::Key_Up);
        EXPECT_EQ(focused(w), d.lastSource) << "Up from the first unit wraps to the last";
        key(Qt::Key_Down);
        EXPECT_EQ(focused(w), d.firstSource);
        for (int i = 1; i < units; ++i) {
            key(i % 2 ? Qt::Key_Down : Qt::Key_Right);
        }
        EXPECT_EQ(focused(w), d.lastSource) << "arrows stay within the column";
        key(Qt::Key_Left);
        EXPECT_EQ(focused(w), d.lastSource - 1);
        EXPECT_FALSE(w.isChecked(d.lastSource - 1)) << "moving the focus chooses nothing";
        EXPECT_EQ(state().distance.from + state().weight.from + state().speed.from, 0);
        key(Qt::Key_Tab);
        key(Qt::Key_Down);
        EXPECT_EQ(focused(w), d.firstTarget + 1);
        key(Qt::Key_Tab);
        key(Qt::Key_Space);
        ASSERT_EQ(dialog(), nullptr) << "Space on Cancel cancels";
    }
}

struct KeyConversion {
    const char* name;
    int dialog;                   // index into kDialogs
    const char* value;            // typed into the main window first
    int sourceSteps, targetSteps; // Down presses in each column
    bool targetFirst;
    const char* display;
};

const KeyConversion kKeyConversions[] = {
    {"Kilometers to Miles",           0, "5",   0, 2, false, "3.106856"},
    {"Inches to Yards, target first", 0, "36",  5, 4, true,  "1.000001"},
    {"Pound to Kilogram",             1, "10",  3, 1, false, "4.535924"},
    {"Seconds to Minutes per Km",     2, "100", 1, 0, false, "1.666667"},
    {"the same unit on both sides",   1, "5",   2, 2, false, "5.000000"},
};

TEST_F(ZukDialogKeyboard, SpaceChoosesTheFocusedUnitAndConvertsAsAClick) {
    for (const KeyConversion& c : kKeyConversions) {
        SCOPED_TRACE(c.name);
        const Dialog& d = kDialogs[c.dialog];
        // Once by keys, once by clicks on the same units: the same value.
        std::string byKeys, byClicks;
        double gvalByKeys = 0;
        for (bool keys : {true, false}) {
            key(Qt::Key_Escape);
            type(c.value);
            platform::Window& w = open(d.menu);
            const int source = d.firstSource + c.sourceSteps, target = d.firstTarget + c.targetSteps;
            if (keys) {
                auto choose = [&](bool inTarget, int steps, int id) {
                    if (inTarget) {
                        key(Qt::Key_Tab);
                    }
                    for (int i = 0; i < steps; ++i) {
                        key(Qt::Key_Down);
                    }
                    ASSERT_EQ(focused(w), id);
                    key(Qt::Key_Space);
                };
                if (c.targetFirst) {
                    choose(true, c.targetSteps, target);
                    EXPECT_TRUE(w.isChecked(target));
                    key(Qt::Key_Backtab, Qt::ShiftModifier);
                    choose(false, c.sourceSteps, source);
                } else {
                    choose(false, c.sourceSteps, source);
                    EXPECT_TRUE(w.isChecked(source));
                    save(w, QString::fromLatin1(d.shot));
                    choose(true, c.targetSteps, target);
                }
                gvalByKeys = state().Gval;
                byKeys = main_->text(zuk::kDisplay);
            } else {
                for (int id : c.targetFirst ? std::vector{target, source} : std::vector{source, target}) {
                    QWidget* b = platform_->control(w, id);
                    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                    settle();
                }
                byClicks = main_->text(zuk::kDisplay);
                EXPECT_EQ(state().Gval, gvalByKeys);
            }
            EXPECT_EQ(dialog(), nullptr) << "the second choice converts and closes";
        }
        EXPECT_EQ(byKeys, c.display);
        EXPECT_EQ(byClicks, c.display);
    }
}

TEST_F(ZukDialogKeyboard, TheTitleBarsCloseIsCancelInEveryConversionDialog) {
    for (const Dialog& d : kDialogs) {
        SCOPED_TRACE(d.menu);
        key(Qt::Key_Escape);
        type("5");
        const double gval = state().Gval;
        platform::Window& w = open(d.menu);
        QWidget* b = platform_->control(w, d.firstSource + 1);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        settle();
        ASSERT_TRUE(w.isChecked(d.firstSource + 1));
        closeFromTitleBar(w);
        settle();
        ASSERT_EQ(dialog(), nullptr) << "the close closes the dialog";
        EXPECT_EQ(state().Gval, gval);
        EXPECT_EQ(main_->text(zuk::kDisplay), "5.000000") << "shown again as after Cancel";
        // As after Cancel, the unit chosen before counts no more: one target alone converts nothing.
        platform::Window& again = open(d.menu);
        QWidget* t = platform_->control(again, d.firstTarget);
        QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
        settle();
        ASSERT_EQ(dialog(), &again) << "the choice made before the close was reset";
        QWidget* cancel = platform_->control(again, d.cancel);
        QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
        settle();
        ASSERT_EQ(dialog(), nullptr);
    }
}

TEST_F(ZukDialogKeyboard, TheTitleBarsCloseIsCancelInTheHeartRateDialog) {
    type("7");
    platform::Window& w = open("&Pulse");
    w.setText(pu::kAge, "30");
    w.setText(pu::kRest, "60");
    closeFromTitleBar(w);
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(boxes_.empty()) << "a close computes nothing";
    EXPECT_EQ(main_->text(zuk::kDisplay), "7.000000");
    type("1");
    EXPECT_EQ(main_->text(zuk::kDisplay), "1")
        << "the main window takes keys again, a new number after the result";
}

// The result dialogs have no Cancel: the close is their Close button.
TEST_F(ZukDialogKeyboard, TheTitleBarsCloseIsCloseInTheResultDialogs) {
    struct Case {
        const char* menu;
        int field;
    } cases[] = {
        {"Pace and &time", zuk::res::pacetime::kDistance},
        {"&Zones",         zuk::res::zones::kAge        },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        key(Qt::Key_Escape);
        type("7");
        platform::Window& w = open(c.menu);
        w.setText(c.field, "-5");
        closeFromTitleBar(w);
        settle();
        ASSERT_EQ(dialog(), nullptr) << "the close closes the dialog";
        EXPECT_TRUE(boxes_.empty()) << "a close computes nothing";
        type("1");
        EXPECT_EQ(main_->text(zuk::kDisplay), "1") << "the main window takes keys again, as after Close";
    }
}

// Each dialog from the keyboard alone, in real widgets, as zuk-keys runs it: Enter presses the
// focused button (elsewhere Target Heart Rate's OK), Esc is Cancel, Tab enters a unit column at
// its chosen unit and a field with its text selected, a refused OK selects the field at fault.
// Keys: '\t' Tab, '\r' Enter, '\x1b' Esc, 'D' the Down arrow, other characters as typed.
TEST_F(ZukDialogKeyboard, EveryDialogAnswersEnterEscAndTab) {
    struct Case {
        const char* name;
        const char* menu;
        const char* keys;
        bool stillOpen;
        const char* box; // the result box's text, or none
        const char* display;
    };
    // clang-format off
    const Case kCases[] = {
        {"Enter on OK",                   "&Pulse",    "30\t60\t\r",             false, "138 to 151 beats per minute (23 to 25 per 10 seconds).", "5.000000"},
        {"Enter on Cancel",               "&Pulse",    "30\t60\t\t\r",           false, nullptr, "5.000000"},
        {"Enter in a field is OK",        "&Pulse",    "30\t60\r",               false, "138 to 151 beats per minute (23 to 25 per 10 seconds).", "5.000000"},
        {"Esc in Target Heart Rate",      "&Pulse",    "30\t60\x1b",             false, nullptr, "5.000000"},
        {"Tab into Age selects its text", "&Pulse",    "30\t\t\t\t4\t60\r",      false, "153 to 169 beats per minute (25 to 28 per 10 seconds).", "5.000000"},
        {"a refused OK selects Age",      "&Pulse",    "abc\t60\r30\r",          false, "138 to 151 beats per minute (23 to 25 per 10 seconds).", "5.000000"},
        {"a refused OK keeps the dialog", "&Pulse",    "abc\t60\r",              true,  nullptr, "5"       },
        {"Enter on Cancel in Speed",      "&Speed",    "\t\t\r",                 false, nullptr, "5.000000"},
        {"Enter on a unit chooses none",  "&Distance", " \t\r",                 true,  nullptr, "5"       },
        {"Esc in Distance",               "&Distance", " \x1b",                  false, nullptr, "5.000000"},
        {"Esc in Weight",                 "&Weight",   " \x1b",                  false, nullptr, "5.000000"},
        {"Esc in Speed",                  "&Speed",    " \x1b",                  false, nullptr, "5.000000"},
        {"Tab back onto the chosen unit", "&Distance", "DD \t\t\t \t ",          false, nullptr, "8.046720"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (dialog() != nullptr) {
            closeFromTitleBar(*dialog());
            settle();
        }
        key(Qt::Key_Escape);
        type("5");
        boxes_.clear();
        open(c.menu);
        for (const char* k = c.keys; *k != 0; ++k) {
            switch (*k) {
            case '\t':
                key(Qt::Key_Tab);
                break;
            case '\r':
                key(Qt::Key_Return);
                break;
            case '\x1b':
                key(Qt::Key_Escape);
                break;
            case 'D':
                key(Qt::Key_Down);
                break;
            default:
                QTest::keyClick(QApplication::focusWidget(), *k);
                settle();
            }
        }
        EXPECT_EQ(dialog() != nullptr, c.stillOpen);
        ASSERT_EQ(boxes_.size(), c.box != nullptr ? 1U : 0U);
        if (c.box != nullptr) {
            EXPECT_EQ(boxes_[0].text, c.box);
        }
        EXPECT_EQ(main_->text(zuk::kDisplay), c.display);
    }
    if (dialog() != nullptr) {
        closeFromTitleBar(*dialog());
        settle();
    }
    // The button Enter presses away from the buttons is drawn as the default one.
    platform::Window& pulse = open("&Pulse");
    auto* ok = qobject_cast<QPushButton*>(platform_->control(pulse, pu::kOk));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(qobject_cast<QPushButton*>(platform_->control(pulse, pu::kCancel))->isDefault());
    closeFromTitleBar(pulse);
    settle();
}

TEST_F(ZukDialogKeyboard, ScreenshotsUnderADarkPalette) {
    QApplication::setPalette(platform::testing::darkPalette());
    zuk_.reset();
    platform_.reset();
    SetUp();
    type("5");
    QDir().mkpath(QStringLiteral(ZUK_SCREENSHOT_DIR));
    EXPECT_TRUE(mainWidget()->grab().save(QStringLiteral(ZUK_SCREENSHOT_DIR "/zuk-dark-main-") +
                                          platform::testing::scaleName() + QStringLiteral(".png")));
    for (const Dialog& d : kDialogs) {
        platform::Window& w = open(d.menu);
        key(Qt::Key_Down);
        key(Qt::Key_Space);
        key(Qt::Key_Tab);
        save(w, QStringLiteral("zuk-dark-") + QString::fromLatin1(d.shot + 9));
        key(Qt::Key_Tab);
        key(Qt::Key_Space);
    }
    platform::Window& pulse = open("&Pulse");
    save(pulse, QStringLiteral("zuk-dark-pulse"));
    closeFromTitleBar(pulse);
    settle();
}

} // namespace
