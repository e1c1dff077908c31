#include "platform/qt/input/qt_keys.h"

#include "platform/dialog_rules.h"

#include <QKeyEvent>

namespace platform {

namespace {

int virtualKeyOf(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return kVkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kVkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kVkReturn;
    case Qt::Key_Escape:
        return kVkEscape;
    case Qt::Key_Space:
        return kVkSpace;
    case Qt::Key_Left:
        return kVkLeft;
    case Qt::Key_Up:
        return kVkUp;
    case Qt::Key_Right:
        return kVkRight;
    case Qt::Key_Down:
        return kVkDown;
    case Qt::Key_Delete:
        return kVkDelete;
    default:
        return kVkOther;
    }
}

// The character a key types, as the desktop reports it (0 for none).
int characterOf(const QKeyEvent& e, int virtualKey) {
    if (virtualKey == kVkDelete) {
        return 0;
    }
    QString text = e.text();
    if (!text.isEmpty() && text.at(0).unicode() <= 255 && text.at(0).unicode() > 0) {
        return text.at(0).unicode();
    }
    switch (virtualKey) {
    case kVkBack:
    case kVkTab:
    case kVkReturn:
    case kVkEscape:
        return virtualKey;
    default:
        return 0;
    }
}

} // namespace

bool isKeypadDecimal(const QKeyEvent& event) {
    // The layout decides what the key types: "." (KP_Decimal) or "," (KP_Separator, as in de,
    // es, it, pt, pl, ru, ...).
    return event.modifiers().testFlag(Qt::KeypadModifier) &&
           (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
}

PlatformKey translateKey(const QKeyEvent& event) {
    PlatformKey key;
    key.virtualKey = virtualKeyOf(event.key());
    key.shift = event.key() == Qt::Key_Backtab || event.modifiers().testFlag(Qt::ShiftModifier);
    // The keypad's decimal key is the point in every layout.
    key.ch = isKeypadDecimal(event) ? '.' : characterOf(event, key.virtualKey);
    key.ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
    if (key.ctrl) {
        // By the key, not its text: Ctrl+C is copy whatever the text says ("c" or 3), and never
        // the c key's accelerator.
        key.letter =
            event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z ? 'a' + (event.key() - Qt::Key_A) : 0;
        if (key.virtualKey == kVkOther) {
            key.ch = ctrlCharacterOf(key.letter);
        }
    }
    return key;
}

bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

} // namespace platform
