// Window tests of the Qt backend on Qt's offscreen platform.
#include "platform/qt/qt_platform.h"
#include "platform/testing/handler_recorder.h"

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

// clang-format off
//  kind                           id    text      x    y   cx   cy  style
constexpr ControlTemplate kControls[] = {
    {ControlKind::AutoRadioButton,  75, "DEC",      4, 112,  25,  12, kNoStyle},
    {ControlKind::AutoRadioButton,  77, "SCI",      4, 126,  22,  12, kNoStyle},
    {ControlKind::AutoRadioButton,  76, "HEX",      4, 141,  24,  12, kNoStyle},
    {ControlKind::PushButton,        9, "Swap",    97,  60,  28,  11, kNoStyle},
    {ControlKind::PushButton,       15, "Sin",    227,   4,  24,  14, kGroup},
    {ControlKind::PushButton,       69, "e+/-",    68,  31,  14,  12, kNoStyle},
    {ControlKind::PushButton,       39, "PUSH->",  94,  29,  31,  15, kNoStyle},
    {ControlKind::PushButton,       49, "1",       16,  73,  14,  12, kNoStyle},
    {ControlKind::PushButton,       50, "2",       34,  73,  14,  12, kNoStyle},
    {ControlKind::RadioButton,     101, "Miles",  130, 154,  40,  10, kGroup},
    {ControlKind::RadioButton,     102, "Km",     172, 154,  40,  10, kNoStyle},
    {ControlKind::StaticLeft,      401, "",       130,   8,  80, 144, kBorder | kGroup},
    {ControlKind::VScrollBar,      405, "",       212,   8,   8, 144, kNoStyle},
    {ControlKind::StaticCenter,    403, "Age",    227, 151,  50,  10, kNoStyle},
    {ControlKind::Edit,            923, "",        36, 117,  40,  12, kTabStop | kGroup},
    {ControlKind::PushButton,        1, "OK",      36, 138,  24,  14, kTabStop},
    {ControlKind::PushButton,        2, "Cancel",  62, 138,  28,  14, kTabStop},
    {ControlKind::BlackFrame,       -1, "",        10,   7,  78,  96, kGroup},
    {ControlKind::GroupBox,         74, "",         2, 105,  31,  52, kGroup},
};
// clang-format on

constexpr MenuItem kPopup[] = {
    {"&Distance", 2225},
    {"&Weight",   2226}
};
constexpr MenuItem kMenu[] = {
    {"&Conversions", 0, kPopup},
    {"&Help",              2250        },
    {" ",              0    }
};

constexpr DialogTemplate kMain{"TEST",
                               "The Test  v.1.0",
                               8,
                               25,
                               290,
                               167,
                               kCaption | kSysMenu | kMinimizeBox | kVisible,
                               DialogFont::System,
                               kControls};
constexpr DialogTemplate kMenuWindow{
    "MENU",    "Menus", 0, 0, 290, 167, kCaption | kSysMenu | kVisible, DialogFont::SansSerif8pt,
    kControls, kMenu};
constexpr DialogTemplate kDialog{
    "DLG", "Dialog", 10, 10, 290, 167, kCaption | kModalFrame, DialogFont::SansSerif8pt, kControls};

constexpr Accelerator kAccel[] = {
    {AccelKind::Char,       'n',       78 },
    {AccelKind::VirtualKey, kVkReturn, 39 },
    {AccelKind::VirtualKey, kVkLeft,   37 },
    {AccelKind::Char,       '%',       137},
    {AccelKind::Char,       '1',       49 },
    {AccelKind::Char,       '2',       50 },
};

using testing::Log;
using testing::Recorder;

class QtBackend : public ::testing::Test {
  protected:
    QtBackend() {
        platform.setMessageBoxPresenter([](const BoxInfo& box) {
            ADD_FAILURE() << "unexpected message box: " << box.caption << ": " << box.text;
        });
    }

    Window& open(const DialogTemplate& t = kMain, WindowOptions o = {}) {
        Window& w = platform.createWindow(t, main, o);
        QWidget* top = platform.widget(w);
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top));
        QCoreApplication::processEvents();
        log.clear();
        return w;
    }

    // Keys go where the desktop sends them: to the focused widget, else to the window.
    QWidget* keyTarget(Window& w) {
        QWidget* top = platform.widget(w);
        return top->focusWidget() ? top->focusWidget() : top;
    }

    void click(Window& w, ControlId id) { QTest::mouseClick(platform.control(w, id), Qt::LeftButton); }

    QtPlatform platform;
    Log log;
    Recorder main{log, "main"};
    Recorder dialog{log, "dlg"};
};

TEST_F(QtBackend, WindowIsLaidOutInDialogUnitsOfItsFont) {
    for (const DialogTemplate* t : {&kMain, &kMenuWindow}) {
        SCOPED_TRACE(std::string(t->name));
        Window& w = open(*t);
        QWidget* top = platform.widget(w);
        QFont font = QtPlatform::dialogFont(t->font);
        QFontMetricsF fm(font);
        double ux = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52 / 4;
        double uy = QFontMetrics(font).height() / 8.0;
        auto px = [](double v) { return static_cast<int>(std::lround(v)); };
        for (const ControlTemplate& c : t->controls) {
            SCOPED_TRACE(c.id);
            QRect r = platform.control(w, c.id)->geometry();
            EXPECT_EQ(r.x(), px(c.x * ux));
            EXPECT_EQ(r.y(), px(c.y * uy));
            EXPECT_EQ(r.right() + 1, px((c.x + c.cx) * ux));
            EXPECT_EQ(r.bottom() + 1, px((c.y + c.cy) * uy));
        }
        QWidget* client = platform.control(w, 75)->parentWidget();
        EXPECT_EQ(client->size(), QSize(px(t->cx * ux), px(t->cy * uy)));
        EXPECT_EQ(top->windowTitle().toStdString(), std::string(t->caption));
        EXPECT_EQ(top->minimumSize(), top->maximumSize()) << "fixed size";
        EXPECT_FALSE(top->windowFlags() & Qt::WindowMaximizeButtonHint);
        if (!t->menu.empty()) {
            QMenuBar* bar = top->findChild<QMenuBar*>();
            ASSERT_NE(bar, nullptr);
            EXPECT_GE(client->y(), bar->geometry().bottom()) << "the client area lies below the menu bar";
        }
        w.destroy();
    }
}

#ifdef ZORBEL_HAVE_TEST_ICON

TEST_F(QtBackend, WindowIconIsTheEmbeddedPicture) {
    struct Case {
        const char* name;
        const char* icon;
        QSize size; // empty: no icon
    };
    const Case kCases[] = {
        {"embedded picture", "test-icon", QSize(32,            32)},
        {"no such picture",                  "no-such-icon",             QSize()},
        {"no icon named",                  "",               QSize()              },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DialogTemplate t = kMain;
        t.icon = c.icon;
        Window& w = open(t);
        QIcon icon = platform.widget(w)->windowIcon();
        if (c.size.isEmpty()) {
            EXPECT_TRUE(icon.availableSizes().isEmpty()) << "the application's default";
        } else {
            ASSERT_EQ(icon.availableSizes().size(), 1);
            EXPECT_EQ(icon.availableSizes()[0], c.size);
            QImage picture = icon.pixmap(c.size).toImage();
            EXPECT_GT(qAlpha(picture.pixel(c.size.width() / 2, c.size.height() / 2)), 0)
                << "drawn, not blank";
        }
        w.destroy();
    }
}

#endif

TEST_F(QtBackend, SansSerif8ptIsTheDesktopsSansSerifFaceAt8Points) {
    QFont f = QtPlatform::dialogFont(DialogFont::SansSerif8pt);
    EXPECT_EQ(f.pointSizeF(), 8.0);
    EXPECT_EQ(QtPlatform::dialogFont(DialogFont::System), QApplication::font());
}

TEST_F(QtBackend, ControlsAreBuiltWithoutQtsOwnHabits) {
    Window& w = open();
    QWidget* top = platform.widget(w);
    EXPECT_TRUE(top->findChildren<QGroupBox*>().isEmpty());
    for (const ControlTemplate& c : kControls) {
        SCOPED_TRACE(c.id);
        QWidget* widget = platform.control(w, c.id);
        switch (c.kind) {
        case ControlKind::PushButton: {
            auto* b = qobject_cast<QPushButton*>(widget);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->autoDefault());
            EXPECT_FALSE(b->isDefault());
            break;
        }
        case ControlKind::AutoRadioButton:
        case ControlKind::RadioButton: {
            auto* b = qobject_cast<QRadioButton*>(widget);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->autoExclusive());
            break;
        }
        case ControlKind::StaticLeft:
        case ControlKind::StaticCenter: {
            auto* l = qobject_cast<QLabel*>(widget);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
            EXPECT_TRUE(l->alignment() & Qt::AlignTop);
            EXPECT_EQ(l->frameWidth() > 0, (c.style & kBorder) != 0);
            break;
        }
        case ControlKind::VScrollBar: {
            auto* s = qobject_cast<QScrollBar*>(widget);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->singleStep(), 1);
            EXPECT_EQ(s->pageStep(), 10);
            break;
        }
        case ControlKind::Edit:
            EXPECT_NE(qobject_cast<QLineEdit*>(widget), nullptr);
            break;
        case ControlKind::GroupBox:
        case ControlKind::BlackFrame:
            EXPECT_TRUE(widget->testAttribute(Qt::WA_TransparentForMouseEvents)) << "frames lie over buttons";
            break;
        }
    }
}

TEST_F(QtBackend, EveryButtonCaptionFitsItsRectangle) {
    Window& w = open();
    for (const ControlTemplate& c : kControls) {
        auto* b = qobject_cast<QAbstractButton*>(platform.control(w, c.id));
        if (!b || c.text.empty()) {
            continue;
        }
        SCOPED_TRACE(std::string(c.text));
        int room = b->width() - 2;
        if (qobject_cast<QRadioButton*>(b)) {
            room = b->width() - b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) -
                   b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
        }
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), room);
        EXPECT_LE(QFontMetrics(b->font()).height(), b->height());
    }
}

TEST_F(QtBackend, StaticTextStartsNewLinesAtLineFeeds) {
    Window& w = open();
    w.setText(401, "1.\n2.\n3.");
    auto* l = qobject_cast<QLabel*>(platform.control(w, 401));
    EXPECT_EQ(l->text(), "1.\n2.\n3.");
    EXPECT_EQ(w.text(401), "1.\n2.\n3.");
    w.setText(401, "<b>x</b>");
    EXPECT_EQ(w.text(401), "<b>x</b>") << "shown as typed, not as markup";
}

TEST_F(QtBackend, ClicksRouteByControlKind) {
    struct Case {
        const char* name;
        ControlId id;
        Log log;
        std::vector<ControlId> checked; // before: DEC (75) and Miles (101)
    };
    const Case kCases[] = {
        {"push button",                          9,   {"main cmd 9 control"},   {75, 101}},
        {"auto radio takes the group's check",   77,  {"main cmd 77 control"},  {77, 101}},
        {"checked auto radio stays checked",     75,  {"main cmd 75 control"},  {75, 101}},
        {"plain radio only reports the click",   102, {"main cmd 102 control"}, {75, 101}},
        {"checked plain radio is not unchecked", 101, {"main cmd 101 control"}, {75, 101}},
        {"button under a frame",                 49,  {"main cmd 49 control"},  {75, 101}},
    };
    const ControlId radios[] = {75, 76, 77, 101, 102};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = open();
        w.setChecked(75, true);
        w.setChecked(101, true);
        click(w, c.id);
        EXPECT_EQ(log, c.log);
        std::vector<ControlId> checked;
        for (ControlId id : radios) {
            if (w.isChecked(id)) {
                checked.push_back(id);
            }
        }
        EXPECT_EQ(checked, c.checked);
        w.destroy();
    }
}

TEST_F(QtBackend, KeysBeatQtsDefaultButtonAndFocusHabits) {
    struct Case {
        const char* name;
        bool dialogKeys;
        bool accelerators;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        char ch; // typed as this character instead, when not 0
        Log log;
    };
    // clang-format off
    const Case kCases[] = {
        {"Enter is the accelerator, not the button", true,  true,  Qt::Key_Return,    {},                 0,   {"main cmd 39 accel"}},
        {"keypad Enter too",                         true,  true,  Qt::Key_Enter,     Qt::KeypadModifier, 0,   {"main cmd 39 accel"}},
        {"Left arrow is the accelerator",            true,  true,  Qt::Key_Left,      {},                 0,   {"main cmd 37 accel"}},
        {"Right arrow clicks nothing",               true,  true,  Qt::Key_Right,     {},                 0,   {}},
        {"Space clicks the focused button",          true,  true,  Qt::Key_Space,     {},                 0,   {"main cmd 9 control"}},
        {"Esc is Cancel and closes nothing",         true,  true,  Qt::Key_Escape,    {},                 0,   {"main cmd 2 dialogkey"}},
        {"Enter without the entry is OK",            true,  false, Qt::Key_Return,    {},                 0,   {"main cmd 1 dialogkey"}},
        {"char entry matches its character",         true,  true,  Qt::Key_N,         {},                 'n', {"main cmd 78 accel"}},
        {"char entry is case-exact",                 true,  true,  Qt::Key_N,         {},                 'N', {}},
        {"Esc as a character",                       false, false, Qt::Key_Escape,    {},                 0,   {"main char 27"}},
        {"Enter as a character",                     false, false, Qt::Key_Return,    {},                 0,   {"main char 13"}},
        {"Tab as a character, no focus move",        false, false, Qt::Key_Tab,       {},                 0,   {"main char 9"}},
        {"Backspace as a character",                 false, false, Qt::Key_Backspace, {},                 0,   {"main char 8"}},
        {"Space as a character, no click",           false, false, Qt::Key_Space,     {},                 0,   {"main char 32"}},
        {"upper case letter",                        false, false, Qt::Key_N,         {},                 'N', {"main char 78"}},
        {"arrow without entry gives nothing",        false, false, Qt::Key_Down,      {},                 0,   {}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = open(kMain, WindowOptions{c.dialogKeys});
        if (c.accelerators) {
            w.setAccelerators(kAccel);
        }
        w.focusControl(9);
        if (c.ch) {
            QTest::keyClick(keyTarget(w), c.ch);
        } else {
            QTest::keyClick(keyTarget(w), c.key, c.mods);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(log, c.log);
        EXPECT_TRUE(platform.widget(w)->isVisible()) << "no key closes the window";
        if (c.key != Qt::Key_Right) { // an arrow moves the focus within its group (a test of its own)
            EXPECT_EQ(platform.widget(w)->focusWidget(), platform.control(w, 9)) << "no key moved the focus";
        }
        w.destroy();
    }
}

TEST_F(QtBackend, CharacterEntriesMatchTheTypedText) {
    Window& w = open();
    w.setAccelerators(kAccel);
    QTest::keyClick(keyTarget(w), '%');
    EXPECT_EQ(log, (Log{"main cmd 137 accel"})) << "'%' is not the Left arrow";
}

TEST_F(QtBackend, TabMovesAmongTabStopsAndEditTakesTyping) {
    Window& w = open();
    ASSERT_EQ(platform.widget(w)->focusWidget(), platform.control(w, 923)) << "first tab stop";
    QTest::keyClicks(keyTarget(w), "12.5");
    QTest::keyClick(keyTarget(w), Qt::Key_Backspace);
    EXPECT_EQ(w.text(923), "12.");
    const ControlId order[] = {1, 2, 923, 2};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        QTest::keyClick(keyTarget(w), i == 3 ? Qt::Key_Backtab : Qt::Key_Tab,
                        i == 3 ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(platform.widget(w)->focusWidget(), platform.control(w, order[i])) << i;
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(QtBackend, ScrollActionsMoveTheBarThenEnd) {
    struct Case {
        const char* name;
        QAbstractSlider::SliderAction action;
        int start;
        Log log;
    };
    const Case kCases[] = {
        {"line down",                     QAbstractSlider::SliderSingleStepAdd, 5,  {"main linedown 6", "main end 6"}    },
        {"line up stops at the top",
         QAbstractSlider::SliderSingleStepSub,
         0,                                                                         {"main lineup 0", "main end 0"}      },
        {"page down",                     QAbstractSlider::SliderPageStepAdd,   5,  {"main pagedown 15", "main end 15"}  },
        {"page down stops at the bottom",
         QAbstractSlider::SliderPageStepAdd,
         95,                                                                        {"main pagedown 100", "main end 100"}},
        {"page up",                       QAbstractSlider::SliderPageStepSub,   50, {"main pageup 40", "main end 40"}    },
        {"top",                           QAbstractSlider::SliderToMinimum,     50, {"main top 0", "main end 0"}         },
        {"bottom",                        QAbstractSlider::SliderToMaximum,     50, {"main bottom 100", "main end 100"}  },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = open();
        w.setScrollPos(405, c.start);
        qobject_cast<QScrollBar*>(platform.control(w, 405))->triggerAction(c.action);
        EXPECT_EQ(log, c.log);
        w.destroy();
    }
}

TEST_F(QtBackend, ThumbDragEndsAtRelease) {
    Window& w = open();
    auto* bar = qobject_cast<QScrollBar*>(platform.control(w, 405));
    bar->setSliderDown(true);
    bar->setSliderPosition(30);
    bar->setSliderPosition(130);
    EXPECT_EQ(log, (Log{"main track 30", "main track 100"}));
    bar->setSliderDown(false);
    EXPECT_EQ(log, (Log{"main track 30", "main track 100", "main position 100", "main end 100"}));
}

TEST_F(QtBackend, ScrollRangeAndPositionClamp) {
    Window& w = open();
    w.setScrollPos(405, 80);
    w.setScrollRange(405, 0, 50);
    EXPECT_EQ(w.scrollPos(405), 50);
    w.setScrollPos(405, -4);
    EXPECT_EQ(w.scrollPos(405), 0);
    EXPECT_TRUE(log.empty()) << "the program's own moves report nothing";
}

TEST_F(QtBackend, FlashHoldsInputAndReplaysItInOrder) {
    Window& w = open();
    w.setAccelerators(kAccel);
    main.onCommandHook = [&](Window& win, ControlId id) {
        if (id == 49 || id == 50) {
            win.flash(id, 1, [&, id] { log.push_back("then " + std::to_string(id)); });
        }
    };
    QTest::keyClick(keyTarget(w), '1');
    EXPECT_TRUE(platform.flashPending());
    EXPECT_TRUE(w.isPushed(49)) << "the pushed look shows while the flash lasts";
    QTest::keyClick(keyTarget(w), '2');
    click(w, 9);
    EXPECT_EQ(log, (Log{"main cmd 49 accel"})) << "input waits for the flash";
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() >= 5 && !platform.flashPending(); }, 5000));
    EXPECT_EQ(log,
              (Log{"main cmd 49 accel", "then 49", "main cmd 50 accel", "then 50", "main cmd 9 control"}));
    EXPECT_FALSE(w.isPushed(49));
    EXPECT_FALSE(w.isPushed(50));
}

TEST_F(QtBackend, FlashOfAnIdWithoutButtonRunsAtOnce) {
    Window& w = open();
    bool ran = false;
    w.flash(12345, 3, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(platform.flashPending());
}

TEST_F(QtBackend, RepeatedFlashEndsUpWithItsWorkDone) {
    Window& w = open();
    bool ran = false;
    w.flash(9, 3, [&] { ran = true; });
    EXPECT_FALSE(ran) << "the work waits for the flash";
    EXPECT_TRUE(w.isPushed(9));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000));
    EXPECT_FALSE(w.isPushed(9));
    EXPECT_FALSE(platform.flashPending());
}

TEST_F(QtBackend, ModalDialogBlocksItsOwnerAndEscClosesNothing) {
    Window& w = open();
    Window* dlg = nullptr;
    main.onCommandHook = [&](Window& owner, ControlId id) {
        if (id == 9) {
            dlg = &platform.openModal(kDialog, owner, dialog,
                                      [&](int r) { log.push_back("ended " + std::to_string(r)); });
        }
    };
    dialog.onCommandHook = [&](Window& d, ControlId id) {
        if (id == 1) {
            platform.endDialog(d, 7);
            log.push_back("dlg after end");
        }
    };
    click(w, 9);
    ASSERT_NE(dlg, nullptr);
    QWidget* box = platform.widget(*dlg);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint) << "no system menu, no close button";
    click(w, 50);
    QTest::keyClick(platform.widget(w), Qt::Key_N);
    QTest::keyClick(keyTarget(*dlg), Qt::Key_Escape);
    box->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->isVisible());
    // The close clicks the dialog's Cancel button, which this handler leaves open.
    EXPECT_EQ(log, (Log{"main cmd 9 control", "dlg cmd 2 dialogkey", "dlg cmd 2 control"}));
    click(*dlg, 1);
    EXPECT_EQ(log, (Log{"main cmd 9 control", "dlg cmd 2 dialogkey", "dlg cmd 2 control", "dlg cmd 1 control",
                        "dlg after end", "dlg destroy", "ended 7"}));
    EXPECT_EQ(platform.widget(*dlg), nullptr);
    click(w, 50);
    EXPECT_EQ(log.back(), "main cmd 50 control") << "the owner takes input again";
}

// What the event loop does between two user actions: deletes what was deleted later and runs
// what was queued.
void turnEventLoop() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

TEST_F(QtBackend, EndedDialogsAreLetGoOf) {
    Window& w = open();
    const std::size_t start = platform.windowCount();
    dialog.onCommandHook = [&](Window& d, ControlId id) {
        if (id == 1) {
            platform.endDialog(d, 4);
        }
    };
    int ended = 0;
    std::size_t most = start;
    constexpr int kDialogs = 2000;
    for (int i = 0; i < kDialogs; ++i) {
        Window& dlg = platform.openModal(kDialog, w, dialog, [&](int r) { ended += r == 4; });
        click(dlg, 1); // ended from the dialog's own button, within its click
        most = std::max(most, platform.windowCount());
        turnEventLoop();
    }
    EXPECT_EQ(ended, kDialogs);
    EXPECT_EQ(platform.windowCount(), start);
    EXPECT_LE(most, start + 1) << "each dialog goes before the next one comes";
    click(w, 9);
    EXPECT_EQ(log.back(), "main cmd 9 control") << "the owner still works";
}

TEST_F(QtBackend, DestroyedOwnerIsLetGoOfWithItsDialog) {
    const std::size_t start = platform.windowCount();
    Window& w = platform.createWindow(kMain, main);
    Window& dlg = platform.openModal(kDialog, w, dialog, [&](int) { log.push_back("ended"); });
    ASSERT_EQ(platform.windowCount(), start + 2);
    w.destroy();
    EXPECT_EQ(log, (Log{"dlg destroy", "main destroy"})) << "the dialog first, and not ended";
    turnEventLoop();
    EXPECT_EQ(platform.windowCount(), start);
    EXPECT_EQ(platform.widget(dlg), nullptr);
}

TEST_F(QtBackend, WindowLetGoOfIsKnownToNoAccessor) {
    Window& w = open();
    const std::size_t start = platform.windowCount();
    Window* dlg = &platform.openModal(kDialog, w, dialog, [](int) {});
    static constexpr EditCommand kCopy[] = {EditCommand::Copy};
    dlg->setEditMenu(401, kCopy);
    platform.endDialog(*dlg, 0);
    turnEventLoop();
    ASSERT_EQ(platform.windowCount(), start) << "the dialog is gone";
    log.clear();
    // Only the address is used: a sanitizer build sees any read of the freed window.
    EXPECT_EQ(platform.widget(*dlg), nullptr);
    EXPECT_EQ(platform.control(*dlg, 1), nullptr);
    EXPECT_EQ(platform.openEditMenu(*dlg), nullptr);
    platform.endDialog(*dlg, 1);
    std::vector<BoxInfo> boxes;
    platform.setMessageBoxPresenter([&](const BoxInfo& b) { boxes.push_back(b); });
    platform.messageBox(dlg, "Stack empty.", "Quorvel Error");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, "") << "an owner that is gone counts as none";
    std::vector<HelpInfo> calls;
    platform.setHelpObserver([&](const HelpInfo& h) { calls.push_back(h); });
    platform.help(dlg, "zorbel.hlp", HelpCommand::Quit, 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, "");
    EXPECT_EQ(log, Log{});
}

TEST_F(QtBackend, HelpOwnerLetGoOfIsNotTakenForALaterWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform.setHelpDirectory(dir.path());
    Window& w = open();
    Window* first = &platform.createWindow(kMain, dialog);
    platform.help(first, "zorbel.hlp", HelpCommand::Index, 3);
    first->destroy();
    turnEventLoop();
    // The allocator likes to hand out the freed block again.
    Window& second = platform.createWindow(kMain, dialog);
    platform.help(&second, "zorbel.hlp", HelpCommand::Quit, 0);
    EXPECT_NE(platform.helpViewer("zorbel.hlp"), nullptr) << "only the window that opened it lets go";
    platform.help(&w, "zorbel.hlp", HelpCommand::Index, 3);
    platform.help(&w, "zorbel.hlp", HelpCommand::Quit, 0);
    EXPECT_NE(platform.helpViewer("zorbel.hlp"), nullptr) << "the first opener still holds it";
}

TEST_F(QtBackend, EnterInADialogEditIsOk) {
    Window& w = open();
    Window& dlg = platform.openModal(kDialog, w, dialog, [](int) {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(platform.widget(dlg)));
    QTest::keyClicks(keyTarget(dlg), "42");
    QTest::keyClick(keyTarget(dlg), Qt::Key_Return);
    EXPECT_EQ(dlg.text(923), "42");
    EXPECT_EQ(log, (Log{"dlg cmd 1 dialogkey"}));
}

TEST_F(QtBackend, MessageBoxGoesToThePresenter) {
    Window& w = open();
    std::vector<BoxInfo> boxes;
    platform.setMessageBoxPresenter([&](const BoxInfo& b) { boxes.push_back(b); });
    main.onCommandHook = [&](Window& win, ControlId) {
        platform.messageBox(&win, "Stack empty.\nLeaving as is.", "Quorvel Error");
        log.push_back("after box");
    };
    click(w, 9);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Quorvel Error");
    EXPECT_EQ(boxes[0].text, "Stack empty.\nLeaving as is.");
    EXPECT_EQ(boxes[0].owner, "TEST");
    EXPECT_EQ(log, (Log{"main cmd 9 control", "after box"}));
}

TEST_F(QtBackend, BeepIsCounted) {
    int heard = 0;
    platform.setBeepObserver([&] { ++heard; });
    platform.beep();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(platform.beeps(), 1);
}

TEST_F(QtBackend, HelpOpensTheDocumentAtItsTopAndLetsGo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile page(dir.filePath("zorbel.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Quorvel Help</title></head><body>");
    for (int i = 0; i < 200; ++i) {
        page.write("<p>line</p>");
    }
    page.write("</body></html>");
    page.close();
    platform.setHelpDirectory(dir.path());
    std::vector<HelpInfo> calls;
    platform.setHelpObserver([&](const HelpInfo& h) { calls.push_back(h); });

    Window& w = open();
    Window& other = platform.createWindow(kMain, dialog);
    platform.help(&w, "zorbel.hlp", HelpCommand::Index, 3);
    QTextBrowser* viewer = platform.helpViewer("zorbel.hlp");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), "Quorvel Help");
    EXPECT_EQ(viewer->verticalScrollBar()->value(), 0);
    viewer->verticalScrollBar()->setValue(viewer->verticalScrollBar()->maximum());
    platform.help(&w, "zorbel.hlp", HelpCommand::Index, 3);
    EXPECT_EQ(viewer->verticalScrollBar()->value(), 0) << "the index again";

    platform.help(&other, "zorbel.hlp", HelpCommand::Quit, 0);
    EXPECT_NE(platform.helpViewer("zorbel.hlp"), nullptr) << "only the owner that opened it lets go";
    platform.help(&w, "zorbel.hlp", HelpCommand::Quit, 0);
    EXPECT_EQ(platform.helpViewer("zorbel.hlp"), nullptr);

    for (const char* bad : {"../zorbel.hlp", "help/zorbel.hlp", "c:\\zorbel.hlp", ".hlp", "zorbel.html"}) {
        SCOPED_TRACE(bad);
        platform.help(&w, bad, HelpCommand::Index, 3);
        EXPECT_EQ(platform.helpViewer(bad), nullptr);
    }
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].file, "zorbel.hlp");
    EXPECT_EQ(calls[0].owner, "TEST");
    EXPECT_EQ(calls[0].data, 3u);
}

TEST_F(QtBackend, FirstPaintIsReported) {
    Window& w = platform.createWindow(kMain, main);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(platform.widget(w)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.paints > 0; }, 5000));
}

TEST_F(QtBackend, UserCloseDestroysTheWindow) {
    Window& w = open();
    QPointer<QWidget> top = platform.widget(w);
    top->close();
    EXPECT_EQ(log, (Log{"main destroy"}));
    EXPECT_EQ(platform.widget(w), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return top.isNull(); }, 5000));
}

TEST_F(QtBackend, MenuItemsSendTheirCommands) {
    Window& w = open(kMenuWindow);
    QMenuBar* bar = platform.widget(w)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QList<QAction*> top = bar->actions();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), "&Conversions");
    top[0]->menu()->actions()[1]->trigger();
    top[1]->trigger();
    top[2]->trigger();
    EXPECT_EQ(log, (Log{"main cmd 2226 menu", "main cmd 2250 menu"}));
}

TEST_F(QtBackend, Screenshot) {
    Window& w = open();
    w.setText(401, "5.\n4.\n3.\n2.\n1.");
    w.setChecked(75, true);
    w.setChecked(101, true);
    w.setText(923, "70");
    QDir().mkpath(ZORBEL_SCREENSHOT_DIR);
    QImage shot = platform.widget(w)->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(ZORBEL_SCREENSHOT_DIR "/platform-controls.png")));
    Window& m = open(kMenuWindow);
    EXPECT_TRUE(platform.widget(m)->grab().save(QStringLiteral(ZORBEL_SCREENSHOT_DIR "/platform-menu.png")));
}

// Character accelerators on the shortcut letters: Ctrl must never reach them.
constexpr Accelerator kLetterAccel[] = {
    {AccelKind::Char, 'c', 501},
    {AccelKind::Char, 'C', 502},
    {AccelKind::Char, 'v', 503},
    {AccelKind::Char, 'z', 504},
    {AccelKind::Char, 'y', 505},
};

TEST_F(QtBackend, EditShortcutsComeBeforeAcceleratorsAndTyping) {
    struct Case {
        const char* name;
        bool dialogKeys;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text; // the text the desktop gives the key; null: the letter, as QTest has it
        Log log;
    };
    const auto ctrl = Qt::ControlModifier;
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // clang-format off
    const Case kCases[] = {
        {"Ctrl+C copies, not the c entry",         false, Qt::Key_C, ctrl,      nullptr, {"main edit copy"}},
        {"Ctrl+C as X11 types it (code 3)",        false, Qt::Key_C, ctrl,      "\x03",  {"main edit copy"}},
        {"Ctrl+C in a dialog-keys window",         true,  Qt::Key_C, ctrl,      nullptr, {"main edit copy"}},
        {"Ctrl+V pastes",                          false, Qt::Key_V, ctrl,      nullptr, {"main edit paste"}},
        {"Ctrl+Z undoes, never types z",           false, Qt::Key_Z, ctrl,      nullptr, {"main edit undo"}},
        {"Ctrl+Shift+Z redoes",                    false, Qt::Key_Z, ctrlShift, "\x1a",  {"main edit redo"}},
        {"Ctrl+Y redoes",                          false, Qt::Key_Y, ctrl,      nullptr, {"main edit redo"}},
        {"Ctrl+Shift+C is no shortcut: code 3",    false, Qt::Key_C, ctrlShift, nullptr, {"main char 3"}},
        {"Ctrl+B types its control code",          false, Qt::Key_B, ctrl,      nullptr, {"main char 2"}},
        {"Ctrl+digit types nothing",               false, Qt::Key_5, ctrl,      nullptr, {}},
        {"plain c is still the accelerator",       false, Qt::Key_C, {},        nullptr, {"main cmd 501 accel"}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = open(kMain, WindowOptions{c.dialogKeys});
        w.setAccelerators(kLetterAccel);
        w.focusControl(9);
        if (c.text) {
            QTest::sendKeyEvent(QTest::Click, keyTarget(w), c.key, QString::fromLatin1(c.text), c.mods);
        } else {
            QTest::keyClick(keyTarget(w), c.key, c.mods);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(log, c.log);
        w.destroy();
        log.clear();
    }
}

TEST_F(QtBackend, FocusedEditFieldKeepsItsOwnCopyAndPaste) {
    Window& w = open();
    ASSERT_EQ(platform.widget(w)->focusWidget(), platform.control(w, 923));
    platform.setClipboardText("72");
    QTest::keyClick(keyTarget(w), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.text(923), "72");
    EXPECT_EQ(log, Log{}) << "the window hears nothing of the field's paste";
}

TEST_F(QtBackend, EditShortcutsWaitForAFlashAndAreBlockedByAModal) {
    Window& w = open();
    w.focusControl(9);
    bool flashed = false;
    w.flash(9, 1, [&] {
        flashed = true;
        log.push_back("then");
    });
    QTest::keyClick(keyTarget(w), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(log, Log{}) << "held while the button flashes";
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() >= 2; }, 5000));
    EXPECT_EQ(log, (Log{"then", "main edit undo"}));

    log.clear();
    Window& dlg = platform.openModal(kDialog, w, dialog, [](int) {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(platform.widget(dlg)));
    QTest::keyClick(platform.control(w, 9), Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(log, Log{}) << "the owner of a modal dialog takes no shortcut";
    dlg.focusControl(1);
    QTest::keyClick(keyTarget(dlg), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(log, (Log{"dlg edit copy"}));
}

TEST_F(QtBackend, EditMenuShowsTheStandardEntriesAndCallsOnEdit) {
    static constexpr EditCommand kCopyPaste[] = {EditCommand::Copy, EditCommand::Paste};
    static constexpr EditCommand kUndoRedo[] = {EditCommand::Undo, EditCommand::Redo};
    struct Case {
        const char* name;
        ControlId id;
        std::span<const EditCommand> entries;
        std::vector<QString> texts;
        std::vector<QString> keys;
        std::size_t choose;
        Log log;
    };
    const Case kCases[] = {
        {"copy and paste on a static",
         401, kCopyPaste,
         {"&Copy", "&Paste"},
         {"Ctrl+C", "Ctrl+V"},
         1, {"main edit paste"}},
        {"undo and redo on a button",
         9,   kUndoRedo,
         {"&Undo", "&Redo"},
         {"Ctrl+Z", "Ctrl+Shift+Z"},
         0, {"main edit undo"} },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = open();
        w.setEditMenu(c.id, c.entries);
        QWidget* control = platform.control(w, c.id);
        QContextMenuEvent ask(QContextMenuEvent::Mouse, QPoint(3, 3), control->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(control, &ask);
        QMenu* menu = platform.openEditMenu(w);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        QList<QAction*> actions = menu->actions();
        ASSERT_EQ(static_cast<std::size_t>(actions.size()), c.texts.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(actions[qsizetype(i)]->text(), c.texts[i]);
            EXPECT_EQ(actions[qsizetype(i)]->shortcut().toString(QKeySequence::PortableText), c.keys[i]);
            EXPECT_TRUE(actions[qsizetype(i)]->isShortcutVisibleInContextMenu());
        }
        EXPECT_EQ(log, Log{}) << "opening the menu does nothing yet";
        actions[qsizetype(c.choose)]->trigger();
        EXPECT_EQ(log, c.log);
        menu->close();
        w.destroy();
        log.clear();
    }
}

TEST_F(QtBackend, EditMenuOnlyWhereGivenAndNotWhileBlocked) {
    static constexpr EditCommand kCopy[] = {EditCommand::Copy};
    Window& w = open();
    w.setEditMenu(401, kCopy);
    auto ask = [&](ControlId id) {
        QWidget* control = platform.control(w, id);
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), control->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(control, &e);
        return platform.openEditMenu(w) != nullptr;
    };
    EXPECT_FALSE(ask(403)) << "a control without setEditMenu has none";
    Window& dlg = platform.openModal(kDialog, w, dialog, [](int) {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(platform.widget(dlg)));
    EXPECT_FALSE(ask(401)) << "blocked by the modal dialog";
    platform.endDialog(dlg, 0);
    EXPECT_TRUE(ask(401));
    platform.openEditMenu(w)->close();
}

TEST_F(QtBackend, ClipboardIsTheDesktopsInUtf8) {
    platform.setClipboardText("3,5 \xc2\xb0"
                              "C");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("3,5 \xc2\xb0"
                                                                      "C"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xe2\x88\x92"
                                                            "1.5e3"));
    EXPECT_EQ(platform.clipboardText(), "\xe2\x88\x92"
                                        "1.5e3");
}

TEST_F(QtBackend, AccessibleNamesTextsAndToolTips) {
    Window& w = open();
    w.setAccessibleName(401, "Stack");
    w.setText(401, "1.\n2.");
    w.setAccessibleName(405, "Stack view");
    w.setToolTip(9, "Swap (keyboard key s)");
    w.setText(74, "Mode");
    struct Case {
        const char* name;
        ControlId id;
        QAccessible::Role role;
        QString accessibleName;
        QString value;
        QString description;
    };
    const Case kCases[] = {
        {"button: its caption",          9,   QAccessible::Button,      "Swap",       "",       "Swap (keyboard key s)"},
        {"radio button: its caption",    75,  QAccessible::RadioButton, "DEC",        "",       ""                     },
        {"named static reads its text",  401, QAccessible::StaticText,  "Stack",      "1.\n2.", ""                     },
        {"static: its text is its name", 403, QAccessible::StaticText,  "Age",        "Age",    ""                     },
        {"named scroll bar",             405, QAccessible::ScrollBar,   "Stack view", "",       ""                     },
        {"group frame: its caption",     74,  QAccessible::Grouping,    "Mode",       "",       ""                     },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(platform.control(w, c.id));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->text(QAccessible::Name), c.accessibleName);
        if (!c.value.isEmpty()) {
            EXPECT_EQ(a->text(QAccessible::Value), c.value);
            ASSERT_NE(a->textInterface(), nullptr);
            EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()), c.value);
        }
        EXPECT_EQ(a->text(QAccessible::Description), c.description);
    }
    EXPECT_EQ(platform.control(w, 9)->toolTip(), "Swap (keyboard key s)");

    QAccessibleInterface* sci = QAccessible::queryAccessibleInterface(platform.control(w, 77));
    EXPECT_TRUE(sci->state().checkable);
    EXPECT_FALSE(sci->state().checked);
    ASSERT_NE(sci->actionInterface(), nullptr);
    sci->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(log, (Log{"main cmd 77 control"})) << "pressing it is a click";
    EXPECT_TRUE(sci->state().checked);
}

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER

using testing::AccessibilityRecorder;

TEST_F(QtBackend, EverySetTextOfAStaticIsAnnounced) {
    Window& w = open();
    w.setAccessibleName(401, "Stack");
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    QObject* stack = platform.control(w, 401);
    QObject* age = platform.control(w, 403);
    struct Case {
        const char* name;
        ControlId id;
        const char* text;
        QObject* object;
        std::size_t textUpdates; // about that control
        std::size_t nameChanges; // Qt's own when the text changed, ours when it did not
    };
    const Case kCases[] = {
        {"named display: its new text",    401, "5.\n3.", stack,   1, 0},
        {"the same text is said again",    401, "5.\n3.", stack,   1, 0},
        {"unnamed static: text and name",  403, "Pulse",  age,     1, 1},
        {"unnamed, same text: still said", 403, "Pulse",  age,     1, 1},
        {"a button's caption: a new name", 9,   "Swop",   nullptr, 0, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        w.setText(c.id, c.text);
        QObject* about = c.object ? c.object : platform.control(w, c.id);
        auto updates = heard.events(QAccessible::TextUpdated, about);
        ASSERT_EQ(updates.size(), c.textUpdates);
        if (!updates.empty()) {
            EXPECT_EQ(updates[0].text, QString::fromUtf8(c.text)) << "the text inserted is the new text";
            EXPECT_EQ(updates[0].value, QString::fromUtf8(c.text));
        }
        EXPECT_EQ(heard.events(QAccessible::NameChanged, about).size(), c.nameChanges);
    }
}

// clang-format off
constexpr ControlTemplate kDisplayControls[] = {
    {ControlKind::PushButton, 27,  "",   4, 4, 60, 14, kNoStyle},
    {ControlKind::PushButton, '5', "5",  4, 22, 14, 14, kNoStyle},
    {ControlKind::PushButton, 1,   "OK", 22, 22, 24, 14, kTabStop},
};
// clang-format on
constexpr DialogTemplate kDisplayWindow{
    "SHOW", "Display", 0, 0, 70, 40, kCaption | kVisible, DialogFont::SansSerif8pt, kDisplayControls};

// A push button that its template gives no caption shows a value: its text is read as its value
// (through a text interface from the start) and each change of it is said; buttons with a
// caption stay plain buttons, also when named otherwise.
TEST_F(QtBackend, DisplayButtonReadsOutItsTextAndItsChanges) {
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    Window& w = open(kDisplayWindow);
    w.setAccessibleName(27, "Display");
    w.setAccessibleName('5', "Five");
    // A screen reader may have asked for the display before its first value.
    QAccessibleInterface* early = QAccessible::queryAccessibleInterface(platform.control(w, 27));
    ASSERT_NE(early, nullptr);
    ASSERT_NE(early->textInterface(), nullptr);
    EXPECT_EQ(early->textInterface()->characterCount(), 0);
    struct Case {
        const char* name;
        ControlId id;
        const char* text;
        std::size_t changes; // text updates, and as many value changes
        QString accessibleName;
        QString value;
    };
    const Case kCases[] = {
        {"display: the new value",      27,  "5.000000", 1, "Display", "5.000000"},
        {"display: same value, silent", 27,  "5.000000", 0, "Display", "5.000000"},
        {"display: back to zero",       27,  "0",        1, "Display", "0"       },
        {"key named otherwise",         '5', "5",        0, "Five",    ""        },
        {"unnamed button: a caption",   1,   "Done",     0, "Done",    ""        },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        w.setText(c.id, c.text);
        QObject* about = platform.control(w, c.id);
        const auto updates = heard.events(QAccessible::TextUpdated, about);
        const auto values = heard.events(QAccessible::ValueChanged, about);
        ASSERT_EQ(updates.size(), c.changes);
        ASSERT_EQ(values.size(), c.changes);
        if (c.changes > 0) {
            EXPECT_EQ(updates[0].text, QString::fromUtf8(c.text)) << "the text inserted is the new text";
            EXPECT_EQ(updates[0].name, c.accessibleName);
            EXPECT_EQ(values[0].value, QString::fromUtf8(c.text));
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(about);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button);
        EXPECT_EQ(a->text(QAccessible::Name), c.accessibleName);
        EXPECT_EQ(a->text(QAccessible::Value), c.value);
        EXPECT_EQ(w.text(c.id), c.text);
    }

    w.setToolTip(27, "Key: Esc");
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(platform.control(w, 27));
    EXPECT_EQ(display->text(QAccessible::Description), "Key: Esc") << "the tooltip is still the description";
    ASSERT_NE(display->textInterface(), nullptr);
    EXPECT_EQ(display->textInterface()->text(0, display->textInterface()->characterCount()), "0");
    ASSERT_NE(display->actionInterface(), nullptr);
    log.clear();
    display->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(log, (Log{"main cmd 27 control"})) << "pressing it is still a click";
}

// The tree a screen reader walks: a window is a frame, a dialog a dialog, the client under a
// menu bar is named as its window, a group box holds the controls inside it and a named group
// its members, the blank menu item is not offered, and a control named by its place keeps the
// name. What the program announces is a notification of a status bar, shown to no one.
TEST_F(QtBackend, AccessibleTreeGroupsAndAnnouncements) {
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    Window& w = open(kMenuWindow);
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(platform.widget(w));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->role(), QAccessible::Window);
    QWidget* dec = platform.control(w, 75);
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(dec->parentWidget());
    EXPECT_EQ(client->text(QAccessible::Name), "Menus");
    EXPECT_EQ(client->parent(), top);
    QAccessibleInterface* mode = QAccessible::queryAccessibleInterface(platform.control(w, 74));
    ASSERT_EQ(mode->childCount(), 3);
    EXPECT_EQ(mode->child(0)->object(), dec);
    EXPECT_EQ(mode->child(1)->object(), platform.control(w, 77));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dec)->parent(), mode);

    w.setAccessibleGroup(9, 10, "To");
    QAccessibleInterface* miles = QAccessible::queryAccessibleInterface(platform.control(w, 101));
    ASSERT_NE(miles->parent(), nullptr);
    EXPECT_EQ(miles->parent()->role(), QAccessible::Grouping);
    EXPECT_EQ(miles->parent()->text(QAccessible::Name), "To");
    EXPECT_EQ(miles->parent()->childCount(), 2);
    EXPECT_EQ(miles->parent()->parent(), client);
    w.setAccessibleNameAt(16, "Dismiss");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(platform.control(w, 2))->text(QAccessible::Name),
              "Dismiss");

    QAccessibleInterface* bar = nullptr;
    for (int i = 0; i < top->childCount(); ++i) {
        if (top->child(i)->role() == QAccessible::MenuBar) {
            bar = top->child(i);
        }
    }
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->childCount(), 2) << "no blank item";
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "Help");
    EXPECT_EQ(bar->child(0)->childCount(), 1) << "its menu";

    heard.clear();
    w.announce("5.000000");
    EXPECT_EQ(heard.spoken(), (std::vector<std::string>{"5.000000"}));

    Window& d = platform.openModal(kDialog, w, dialog, [](int) {});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(platform.widget(d))->role(), QAccessible::Dialog);
    platform.endDialog(d, 1);
}

TEST_F(QtBackend, MessageBoxIsAnnouncedAsAnAlert) {
    Window& w = open();
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    struct Case {
        const char* name;
        bool presenter;
    };
    const Case kCases[] = {
        {"answered by the presenter", true },
        {"a real box on screen",      false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        std::vector<AccessibilityRecorder::Event> alertsWhileUp;
        QTimer answer;
        if (c.presenter) {
            platform.setMessageBoxPresenter(
                [&](const BoxInfo&) { alertsWhileUp = heard.events(QAccessible::Alert); });
        } else {
            platform.setMessageBoxPresenter({});
            // Answers the box once it is up; a box that never comes ends nothing but this test.
            QObject::connect(&answer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    alertsWhileUp = heard.events(QAccessible::Alert);
                    box->accept();
                }
            });
            answer.start(10);
        }
        platform.messageBox(&w, "Stack full.", "Quorvel Error");
        answer.stop();
        ASSERT_EQ(alertsWhileUp.size(), 1u) << "one alert, raised before the box is answered";
        EXPECT_EQ(alertsWhileUp[0].className, "QMessageBox");
        EXPECT_EQ(alertsWhileUp[0].name, "Quorvel Error");
        EXPECT_EQ(alertsWhileUp[0].value, "Stack full.");
        EXPECT_EQ(heard.events(QAccessible::Alert).size(), 1u);
    }
}

#else

TEST_F(QtBackend, AccessibilityEventsNeedQtsPlatformHeaders) {
    GTEST_SKIP() << "built without Qt's platform headers (qt6-base-private-dev): no event hook";
}

#endif

} // namespace
} // namespace platform

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
