// Keys as a keyboard layout with dead keys sends them (German, French, the Nordic ones): a dead
// key comes as its own key without text; an input method that composed a text sends it as a
// QInputMethodEvent to the widget with the focus.
#pragma once

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform::testing {

inline constexpr char32_t kDeadCircumflex = 1; // the key left of 1 on a German layout
inline constexpr char32_t kDeadAcute = 2;      // the key left of Backspace on a German layout
inline constexpr char32_t kCommit = 3;         // the next character comes from the input method

// Presses and releases each key of `keys` on the widget `target` gives at that moment: the
// dead keys above as their Qt keys, kCommit followed by a character as an input method's
// commit, every other character on a key typing it.
inline void typeLayoutKeys(const std::function<QWidget*()>& target, const QString& keys) {
    bool commit = false;
    for (char32_t c : keys.toUcs4()) {
        QWidget* to = target();
        if (c == kCommit) {
            commit = true;
            continue;
        }
        const QString text = QString::fromUcs4(&c, 1);
        if (commit) {
            QInputMethodEvent composed;
            composed.setCommitString(text);
            QCoreApplication::sendEvent(to, &composed);
            commit = false;
            continue;
        }
        int key = 0;
        QString typed = text;
        if (c == kDeadCircumflex) {
            key = Qt::Key_Dead_Circumflex;
            typed.clear();
        } else if (c == kDeadAcute) {
            key = Qt::Key_Dead_Acute;
            typed.clear();
        } else {
            key = static_cast<int>(text.toUpper().toUcs4().value(0));
        }
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(target(), &release);
    }
}

} // namespace platform::testing
