// Typing ahead of the flashes in the Qt backend, on Qt's offscreen platform: keys typed faster
// than their flashes are worked off in order, each flashing its button before it acts, and a
// close of the window does not wait behind them. No times are measured here (the typing
// benchmark does that); the flash lengths are the rule's, tested on a fake clock.
#include "platform/qt/qt_platform.h"
#include "platform/testing/handler_recorder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <string>

namespace platform {
namespace {

// clang-format off
constexpr ControlTemplate kControls[] = {
    {ControlKind::PushButton, 49, "1",      16, 73, 14, 12, kNoStyle},
    {ControlKind::PushButton, 50, "2",      34, 73, 14, 12, kNoStyle},
    {ControlKind::PushButton, 2,  "Cancel", 52, 73, 40, 12, kNoStyle},
};
// clang-format on
constexpr Accelerator kAccel[] = {
    {AccelKind::Char, '1', 49},
    {AccelKind::Char, '2', 50},
};
constexpr DialogTemplate kMain{
    "MAIN", "Typing", 0, 0, 120, 100, kCaption | kSysMenu | kVisible, DialogFont::System, kControls};
constexpr DialogTemplate kDialog{
    "DLG", "Dialog", 10, 10, 120, 100, kCaption | kModalFrame, DialogFont::System, kControls};

using testing::Log;
using testing::Recorder;

class QtTyping : public ::testing::Test {
  protected:
    // Every accelerator flashes its button and then acts, as the programs do.
    void flashThenAct(Recorder& r) {
        r.onCommandHook = [this, &r](Window& w, ControlId id) {
            if (id != 49 && id != 50) {
                return;
            }
            auto* b = qobject_cast<QAbstractButton*>(platform.control(w, id));
            w.flash(id, 1, [this, &r, b, id] {
                log.push_back(r.name + " acts " + std::to_string(id));
                EXPECT_FALSE(b && b->isDown()) << "the button is up again when its key acts";
            });
            EXPECT_TRUE(b && b->isDown()) << "the flash shows the button pushed at once";
        };
    }

    Window& open(const DialogTemplate& t, Recorder& r) {
        Window& w = platform.createWindow(t, r);
        w.setAccelerators(kAccel);
        QWidget* top = platform.widget(w);
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top));
        QCoreApplication::processEvents();
        return w;
    }

    bool waitFlashes() {
        for (int i = 0; i < 500 && platform.flashPending(); ++i) {
            QTest::qWait(5);
        }
        return !platform.flashPending();
    }

    QtPlatform platform;
    Log log;
    Recorder main{log, "main"};
    Recorder dialog{log, "dlg"};
};

TEST_F(QtTyping, KeysTypedAheadActInOrderEachAfterItsFlash) {
    flashThenAct(main);
    Window& w = open(kMain, main);
    for (char c : std::string("12121")) {
        QTest::keyClick(platform.widget(w), c);
    }
    ASSERT_TRUE(waitFlashes());
    EXPECT_EQ(log, (Log{"main cmd 49 accel", "main acts 49", "main cmd 50 accel", "main acts 50",
                        "main cmd 49 accel", "main acts 49", "main cmd 50 accel", "main acts 50",
                        "main cmd 49 accel", "main acts 49"}));
}

TEST_F(QtTyping, AClosePassesTheKeysThatWait) {
    flashThenAct(main);
    Window& w = open(kMain, main);
    QWidget* top = platform.widget(w);
    for (char c : std::string("1212")) {
        QTest::keyClick(top, c);
    }
    ASSERT_TRUE(platform.flashPending());
    top->close();
    EXPECT_EQ(platform.widget(w), nullptr) << "closed at once, not after the waiting keys";
    EXPECT_EQ(log, (Log{"main cmd 49 accel", "main destroy"}));
    ASSERT_TRUE(waitFlashes());
    EXPECT_EQ(log, (Log{"main cmd 49 accel", "main destroy"})) << "nothing runs for a window that is gone";
}

TEST_F(QtTyping, ADialogsCloseIsItsCancelAlsoWhileKeysWait) {
    Window& w = open(kMain, main);
    Window* dlg = nullptr;
    main.onCommandHook = [&](Window& owner, ControlId id) {
        if (id == 49) {
            dlg = &platform.openModal(kDialog, owner, dialog,
                                      [&](int r) { log.push_back("ended " + std::to_string(r)); });
        }
    };
    flashThenAct(dialog);
    dialog.onCommandHook = [&, flash = dialog.onCommandHook](Window& d, ControlId id) {
        if (id == 2) {
            platform.endDialog(d, 0);
        } else {
            flash(d, id);
        }
    };
    QTest::keyClick(platform.widget(w), '1');
    ASSERT_NE(dlg, nullptr);
    dlg->setAccelerators(kAccel);
    QWidget* box = platform.widget(*dlg);
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    log.clear();
    for (char c : std::string("222")) {
        QTest::keyClick(box, c);
    }
    box->close();
    EXPECT_EQ(log, (Log{"dlg cmd 50 accel", "dlg cmd 2 control", "dlg destroy", "ended 0"}));
    ASSERT_TRUE(waitFlashes());
    EXPECT_EQ(log.back(), "ended 0") << "the keys typed into the dialog went with it";
}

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
