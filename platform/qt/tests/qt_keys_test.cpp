// Key translation: Qt's key events as the platform reads them, against Qt's own habits.
#include "platform/qt/tests/qt_backend_fixture.h"

#include <QTest>

namespace platform::qt_tests {
namespace {

// Keys Qt's own widgets would take (a default button, a dialog's Esc, the keypad's Enter) close
// nothing and move no focus; the rest of the key rules is the contract suite's.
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
        {"Space clicks the focused button",          true,  true,  Qt::Key_Space,     {},                 0,   {"main cmd 9 control"}},
        {"Esc is Cancel and closes nothing",         true,  true,  Qt::Key_Escape,    {},                 0,   {"main cmd 2 dialogkey"}},
        {"Enter without the entry is OK",            true,  false, Qt::Key_Return,    {},                 0,   {"main cmd 1 dialogkey"}},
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
        EXPECT_EQ(platform.widget(w)->focusWidget(), platform.control(w, 9)) << "no key moved the focus";
        w.destroy();
    }
}

// Character accelerators on the shortcut letters: Ctrl must never reach them.
constexpr Accelerator kLetterAccel[] = {
    {AccelKind::Char, 'c', 501},
    {AccelKind::Char, 'C', 502},
    {AccelKind::Char, 'v', 503},
    {AccelKind::Char, 'z', 504},
    {AccelKind::Char, 'y', 505},
};

// The edit shortcuts go by the key, whatever text the desktop gives it (X11 gives the control
// code); the rest of the shortcut rules is the contract suite's.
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
        {"Ctrl+C as X11 types it (code 3)",        false, Qt::Key_C, ctrl,      "\x03",  {"main edit copy"}},
        {"Ctrl+Shift+Z redoes",                    false, Qt::Key_Z, ctrlShift, "\x1a",  {"main edit redo"}},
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

} // namespace
} // namespace platform::qt_tests
