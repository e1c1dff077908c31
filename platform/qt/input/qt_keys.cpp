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
    // Any character, also beyond Latin-1 (a euro sign is a character the program refuses).
    const QList<uint> text = e.text().toUcs4();
    if (!text.isEmpty() && text.front() > 0 && text.front() != 127) {
        return static_cast<int>(text.front());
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

std::optional<DeadKey> deadKeyOf(int qtKey) {
    // As the desktop's compose tables have them: Space after the key gives `alone`.
    switch (qtKey) {
    case Qt::Key_Dead_Grave:
        return DeadKey{U'`', U'`', 0x300};
    case Qt::Key_Dead_Acute:
        return DeadKey{U'\'', 0xB4, 0x301};
    case Qt::Key_Dead_Circumflex:
        return DeadKey{U'^', U'^', 0x302};
    case Qt::Key_Dead_Tilde:
        return DeadKey{U'~', U'~', 0x303};
    case Qt::Key_Dead_Macron:
        return DeadKey{0xAF, 0xAF, 0x304};
    case Qt::Key_Dead_Breve:
        return DeadKey{0x2D8, 0x2D8, 0x306};
    case Qt::Key_Dead_Abovedot:
        return DeadKey{0x2D9, 0x2D9, 0x307};
    case Qt::Key_Dead_Diaeresis:
        return DeadKey{U'"', 0xA8, 0x308};
    case Qt::Key_Dead_Abovering:
        return DeadKey{0xB0, 0xB0, 0x30A};
    case Qt::Key_Dead_Doubleacute:
        return DeadKey{0x2DD, 0x2DD, 0x30B};
    case Qt::Key_Dead_Caron:
        return DeadKey{0x2C7, 0x2C7, 0x30C};
    case Qt::Key_Dead_Cedilla:
        return DeadKey{0xB8, 0xB8, 0x327};
    case Qt::Key_Dead_Ogonek:
        return DeadKey{0x2DB, 0x2DB, 0x328};
    default:
        return std::nullopt;
    }
}

QString composeWith(const DeadKey& dead, const QString& text) {
    if (text.toUcs4().size() != 1) {
        return {};
    }
    const QString marked = (text + QString::fromUcs4(&dead.mark, 1)).normalized(QString::NormalizationForm_C);
    return marked.toUcs4().size() == 1 ? marked : QString();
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
