// Input routing of the Qt backend: the application's input events and the widgets' signals
// become the handlers' calls by the dialog rules, through the call gate (held and replayed
// while program code runs, a message box is up or a flash is pending).
#include "platform/qt/qt_platform.h"

#include "platform/call_gate.h"

#include "platform/dialog_rules.h"
#include "platform/qt/input/qt_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace platform {

// NOLINTNEXTLINE(readability-function-cognitive-complexity): the order of the checks is the routing rule
bool QtPlatform::filter(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        break;
    case QEvent::InputMethod:
        if (qobject_cast<QLineEdit*>(receiver) != nullptr) {
            return false; // an edit field takes composed text as its own typing
        }
        break;
    default:
        return false;
    }
    QtWindow* w = windowOf(receiver);
    if (!w) {
        return false;
    }
    QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress && !gate_.holding()) {
        typed_ = 0;
    }
    if (type == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
        return false;
    }
    bool isKey = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    auto* key = isKey ? static_cast<QKeyEvent*>(event) : nullptr;
    // A menu bar or an open menu takes its own keys: Esc, Enter and the arrows work the menu.
    if (key && (qobject_cast<QMenuBar*>(receiver) || qobject_cast<QMenu*>(receiver) ||
                QApplication::activePopupWidget())) {
        return false;
    }
    if (key) {
        if (isModifierKey(key->key()) || (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) != 0) {
            return false; // menus and the desktop's own keys
        }
    }
    if (isBlocked(*w)) {
        event->accept();
        return true;
    }
    if (type == QEvent::ShortcutOverride) {
        // Our keys are key presses, never shortcuts.
        event->accept();
        return true;
    }
    if (gate_.holding()) {
        QPointer<QObject> target(receiver);
        std::shared_ptr<QEvent> copy(event->clone());
        // A release or a drag only completes what came before; it does not hurry a flash.
        const bool acts = type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
                          type == QEvent::MouseButtonDblClick || type == QEvent::Wheel ||
                          type == QEvent::ContextMenu || type == QEvent::InputMethod;
        gate_.hold(
            [target, copy] {
                if (target) {
                    QCoreApplication::sendEvent(target, copy.get());
                }
            },
            acts);
        if (acts) {
            flashes_.inputArrived();
        }
        event->accept();
        return true;
    }
    if (type == QEvent::Wheel) {
        return wheelEvent(*w, receiver, static_cast<QWheelEvent&>(*event));
    }
    if (type == QEvent::InputMethod) {
        // What the desktop's input method composed (a dead key and the key after it, say),
        // typed like characters; the key that completed it never reaches a button.
        auto* composed = static_cast<QInputMethodEvent*>(event);
        if (!composed->commitString().isEmpty()) {
            typeComposed(w->serial(), composed->commitString());
        }
        event->accept();
        return true;
    }
    if (!key) {
        return false;
    }
    if (type == QEvent::KeyRelease) {
        auto it = std::find(swallowedKeys_.begin(), swallowedKeys_.end(), key->key());
        if (it == swallowedKeys_.end()) {
            return false;
        }
        if (!key->isAutoRepeat()) {
            swallowedKeys_.erase(it);
        }
        return true;
    }
    return keyEvent(*w, *key);
}

bool QtPlatform::keyEvent(QtWindow& w, QKeyEvent& event) {
    if (composeKey(w, event)) {
        return true;
    }
    PlatformKey key = translateKey(event);
    if (key.ctrl) {
        if (std::optional<EditCommand> command = editCommandForCtrlKey(key.letter, key.shift)) {
            if (qobject_cast<QLineEdit*>(w.surface()->focusWidget())) {
                return false; // an edit field copies and pastes its own text
            }
            swallowRelease(event.key());
            event.accept();
            typed_ = 0;
            editChosen(w.serial(), *command);
            return true;
        }
    }
    typed_ = key.ch;
    if (!keyPress(w, key.virtualKey, key.ch, key.shift)) {
        // An edit field types the keypad's decimal key as the point too, as the key the layout
        // gives a point would.
        auto* edit = qobject_cast<QLineEdit*>(w.surface()->focusWidget());
        if (edit == nullptr || !isKeypadDecimal(event) || event.text() == QStringLiteral(".")) {
            return false;
        }
        QKeyEvent point(event.type(), Qt::Key_Period, event.modifiers(), QStringLiteral("."),
                        event.isAutoRepeat(), event.count());
        QCoreApplication::sendEvent(edit, &point);
        event.accept();
        return true;
    }
    swallowRelease(event.key());
    event.accept();
    return true;
}

bool QtPlatform::composeKey(QtWindow& w, QKeyEvent& event) {
    // An edit field composes through the input method itself; so does a control whose typing
    // the desktop's input method takes (its dead keys never arrive here).
    if (event.type() != QEvent::KeyPress || qobject_cast<QLineEdit*>(w.surface()->focusWidget()) != nullptr) {
        return false;
    }
    const std::optional<DeadKey> dead = deadKeyOf(event.key());
    if (pendingDeadKey_ == 0) {
        if (!dead) {
            return false;
        }
        pendingDeadKey_ = event.key();
    } else {
        const DeadKey waiting = *deadKeyOf(pendingDeadKey_);
        QString text;
        if (event.key() == pendingDeadKey_) {
            text = QString::fromUcs4(&waiting.twice, 1);
        } else if (event.key() == Qt::Key_Space || dead) {
            text = QString::fromUcs4(&waiting.alone, 1); // another dead key starts anew
        } else if ((event.modifiers() & Qt::ControlModifier) == 0) {
            text = composeWith(waiting, event.text());
        }
        if (text.isEmpty()) {
            // Nothing composed (a digit, Enter, an arrow): as the desktop's compose tables do,
            // the dead key is dropped and the key acts as itself.
            pendingDeadKey_ = 0;
            return false;
        }
        pendingDeadKey_ = dead && event.key() != pendingDeadKey_ ? event.key() : 0;
        typeComposed(w.serial(), text);
    }
    swallowRelease(event.key());
    event.accept();
    return true;
}

void QtPlatform::typeComposed(std::uint64_t serial, const QString& text) {
    for (char32_t c : text.toUcs4()) {
        QtWindow* w = byId(serial);
        if (w == nullptr || isBlocked(*w)) {
            return;
        }
        if (gate_.holding()) {
            // After the flash of the character before. (A composed text is one character but
            // for an input method's longer commit, whose rest waits behind input held already.)
            gate_.hold([this, serial, c] { typeComposed(serial, QString::fromUcs4(&c, 1)); });
            continue;
        }
        typed_ = static_cast<int>(c);
        keyPress(*w, kVkOther, static_cast<int>(c), false);
    }
}

bool QtPlatform::wheelEvent(QtWindow& w, QObject* receiver, QWheelEvent& event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    const int index = widget ? w.indexOfWidget(widget) : -1;
    const int bar = wheelBarFor(w.dialogTemplate().controls, index);
    if (bar < 0 || index == bar) {
        return false;
    }
    // The bar takes the wheel as its own: the same steps, the same end of the action.
    QWidget* target = w.widgetAt(bar);
    QWheelEvent forwarded(target->mapFromGlobal(event.globalPosition()), event.globalPosition(),
                          event.pixelDelta(), event.angleDelta(), event.buttons(), event.modifiers(),
                          event.phase(), event.inverted(), event.source());
    QCoreApplication::sendEvent(target, &forwarded);
    event.accept();
    return true;
}

void QtPlatform::swallowRelease(int qtKey) {
    if (std::find(swallowedKeys_.begin(), swallowedKeys_.end(), qtKey) == swallowedKeys_.end()) {
        swallowedKeys_.push_back(qtKey);
    }
}

bool QtPlatform::keyPress(QtWindow& w, int virtualKey, int ch, bool shift) {
    KeyRoute route =
        routeKey(w.dialogTemplate().controls, w.accelerators(), w.options().dialogKeys, w.focusIndex(),
                 virtualKey, ch, shift, w.dialogTemplate().tabOrder, [&w](int i) {
                     auto* button = qobject_cast<QAbstractButton*>(w.widgetAt(i));
                     return button != nullptr && button->isChecked();
                 });
    switch (route.kind) {
    case KeyRoute::Kind::Command:
        gate_.call([&] { w.handler().onCommand(w, route.command, route.source); });
        return true;
    case KeyRoute::Kind::Char:
        gate_.call([&] { w.handler().onChar(w, ch); });
        return true;
    case KeyRoute::Kind::NoChar:
        return true; // nothing of Qt's own keyboard habits
    case KeyRoute::Kind::MoveFocus:
        if (route.index >= 0) {
            w.tabTo(route.index, shift);
        }
        return true;
    case KeyRoute::Kind::ClickFocused:
    case KeyRoute::Kind::Click:
        controlClicked(w, route.index);
        return true;
    case KeyRoute::Kind::ToFocus:
        break;
    }
    // An edit field takes its typing (and its editing keys) itself.
    return qobject_cast<QLineEdit*>(w.surface()->focusWidget()) == nullptr;
}

void QtPlatform::controlClicked(QtWindow& w, int index) {
    if (!w.isAlive()) {
        return;
    }
    const ControlTemplate& c = w.controlAt(index);
    if (c.kind == ControlKind::AutoRadioButton) {
        w.checkInGroup(index);
    }
    ControlId id = c.id;
    typed_ = 0; // what a click shows no key echo has said, however it came
    gate_.call([&] { w.handler().onCommand(w, id, CommandSource::Control); });
}

void QtPlatform::editChanged(QtWindow& w, int index) {
    if (!w.isAlive()) {
        return;
    }
    ControlId id = w.controlAt(index).id;
    gate_.call([&] { w.handler().onEditChange(w, id); });
}

void QtPlatform::paintReported(QtWindow& w) {
    // Reported after the paint, from the event loop: the program may change controls then.
    w.setPaintPending(true);
    if (paintFlushQueued_) {
        return;
    }
    paintFlushQueued_ = true;
    QTimer::singleShot(0, context(), [this] {
        paintFlushQueued_ = false;
        for (std::size_t i = 0; i < windows_.size(); ++i) {
            QtWindow& x = *windows_[i];
            if (x.isAlive() && x.paintPending()) {
                x.setPaintPending(false);
                gate_.call([&] { x.handler().onPaint(x); });
            }
        }
    });
}

void QtPlatform::closeRequested(QtWindow& w) {
    if (!w.isAlive() || isBlocked(w)) {
        return;
    }
    CloseRule rule = closeRule(w.dialogTemplate(), w.isModal());
    if (rule == CloseRule::Ignore) {
        return;
    }
    // Not behind queued keys: only program code under way makes a close wait.
    if (gate_.inCall()) {
        std::uint64_t serial = w.serial();
        gate_.hold([this, serial] {
            if (QtWindow* x = byId(serial)) {
                closeRequested(*x);
            }
        });
        return;
    }
    if (rule == CloseRule::Cancel) {
        gate_.call([&] { w.handler().onCommand(w, kIdCancel, CommandSource::DialogKey); });
    } else if (rule == CloseRule::ClickCancel) {
        controlClicked(w, cancelButton(w.dialogTemplate().controls));
    } else {
        destroyWindow(w);
    }
}

void QtPlatform::menuChosen(QtWindow& w, int command) {
    if (gate_.holding()) {
        std::uint64_t serial = w.serial();
        gate_.hold([this, serial, command] {
            if (QtWindow* x = byId(serial)) {
                menuChosen(*x, command);
            }
        });
        flashes_.inputArrived();
        return;
    }
    if (!w.isAlive() || isBlocked(w) || command == 0) {
        return;
    }
    typed_ = 0; // no key echo says what a menu command shows
    gate_.call([&] { w.handler().onCommand(w, command, CommandSource::Menu); });
}

void QtPlatform::scrolled(QtWindow& w, ControlId id, ScrollAction action, bool ends) {
    if (!w.isAlive()) {
        return;
    }
    gate_.call([&] {
        w.handler().onScroll(w, id, action);
        if (ends && w.isAlive()) {
            w.handler().onScroll(w, id, ScrollAction::EndScroll);
        }
    });
}

void QtPlatform::editChosen(std::uint64_t serial, EditCommand command) {
    QtWindow* w = byId(serial);
    if (!w || isBlocked(*w)) {
        return;
    }
    if (gate_.holding()) {
        gate_.hold([this, serial, command] { editChosen(serial, command); });
        flashes_.inputArrived();
        return;
    }
    gate_.call([&] { w->handler().onEdit(*w, command); });
}

} // namespace platform
