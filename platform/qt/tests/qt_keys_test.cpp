// Key translation: Qt's key events as the platform reads them, against Qt's own habits.
#include "platform/qt/input/qt_keys.h"
#include "platform/qt/tests/qt_backend_fixture.h"

#include <QLineEdit>
#include <QTest>

#include <string>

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
        {"Esc presses Cancel and closes nothing",    true,  true,  Qt::Key_Escape,    {},                 0,   {"main cmd 2 control"}  },
        {"Enter without the entry presses the focus",true,  false, Qt::Key_Return,    {},                 0,   {"main cmd 9 control"}  },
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
            platform::testing::clickLayoutKey(keyTarget(w), c.key, c.text, c.mods);
        } else {
            QTest::keyClick(keyTarget(w), c.key, c.mods);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(log, c.log);
        w.destroy();
        log.clear();
    }
}

// The keypad's decimal key is the point whatever the layout gives it: the German layout (and es,
// it, pt, pl, ru, ...) sends a comma with the keypad modifier. A comma from the main keyboard
// stays a comma. To the window's keys and inside an edit field alike.
TEST_F(QtBackend, TheKeypadsDecimalKeyTypesThePointInEveryLayout) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
        int ch;            // what the window hears
        const char* field; // what an edit field shows
    };
    const auto keypad = Qt::KeypadModifier;
    // clang-format off
    const Case kCases[] = {
        {"keypad comma (de)",        Qt::Key_Comma,  keypad,           ",", '.', "." },
        {"keypad point (us)",        Qt::Key_Period, keypad,           ".", '.', "." },
        {"keypad comma with Shift",  Qt::Key_Comma,  keypad | Qt::ShiftModifier, ",", '.', "." },
        {"main keyboard comma",      Qt::Key_Comma,  {},               ",", ',', "," },
        {"main keyboard point",      Qt::Key_Period, {},               ".", '.', "." },
        {"keypad digit",             Qt::Key_5,      keypad,           "5", '5', "5" },
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = open(kMain, WindowOptions{false});
        w.focusWindow();
        platform::testing::clickLayoutKey(keyTarget(w), c.key, c.text, c.mods);
        QCoreApplication::processEvents();
        EXPECT_EQ(log, Log{"main char " + std::to_string(c.ch)});
        w.destroy();
        log.clear();

        // A dialog's edit field takes its typing itself.
        Window& d = open(kMain, WindowOptions{true});
        d.focusControl(923);
        auto* field = qobject_cast<QLineEdit*>(platform.control(d, 923));
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), field);
        platform::testing::clickLayoutKey(field, c.key, c.text, c.mods);
        QCoreApplication::processEvents();
        EXPECT_EQ(field->text().toStdString(), c.field);
        EXPECT_EQ(log, Log{});
        d.destroy();
        log.clear();
    }
}

// A dead key composes with the character after it as the desktop's compose tables do, and
// with a character it cannot mark composes nothing (the key then acts as itself).
TEST(QtKeys, DeadKeysComposeWithTheCharacterTheyMark) {
    struct Case {
        const char* name;
        Qt::Key dead;
        const char* text; // UTF-8
        const char* composed;
    } cases[] = {
        {"circumflex e",   Qt::Key_Dead_Circumflex, "e",  "\u00ea"},
        {"circumflex A",   Qt::Key_Dead_Circumflex, "A",  "\u00c2"},
        {"acute e",        Qt::Key_Dead_Acute,      "e",  "\u00e9"},
        {"diaeresis u",    Qt::Key_Dead_Diaeresis,  "u",  "\u00fc"},
        {"grave a",        Qt::Key_Dead_Grave,      "a",  "\u00e0"},
        {"caron c",        Qt::Key_Dead_Caron,      "c",  "\u010d"},
        {"circumflex 1",   Qt::Key_Dead_Circumflex, "1",  ""      },
        {"circumflex +",   Qt::Key_Dead_Circumflex, "+",  ""      },
        {"two characters", Qt::Key_Dead_Circumflex, "ee", ""      },
        {"nothing typed",  Qt::Key_Dead_Circumflex, "",   ""      },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DeadKey> dead = deadKeyOf(c.dead);
        ASSERT_TRUE(dead.has_value());
        EXPECT_EQ(composeWith(*dead, QString::fromUtf8(c.text)), QString::fromUtf8(c.composed));
    }
    EXPECT_EQ(deadKeyOf(Qt::Key_Dead_Circumflex)->alone, U'^') << "before Space: the power key";
    EXPECT_EQ(deadKeyOf(Qt::Key_Dead_Circumflex)->twice, U'^');
    EXPECT_FALSE(deadKeyOf(Qt::Key_AsciiCircum).has_value()) << "a plain ^ is no dead key";
}

} // namespace
} // namespace platform::qt_tests
