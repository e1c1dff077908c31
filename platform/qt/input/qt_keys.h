// Turns Qt's key events into the platform's keys (internal to the backend).
#pragma once

#include <QString>

#include <optional>

class QKeyEvent;

namespace platform {

// A key press as the dialog rules read it.
struct PlatformKey {
    int virtualKey = 0; // a VirtualKey, kVkOther for keys known by their character
    int ch = 0;         // the character it types (a Unicode code point), 0 for none
    bool shift = false;
    bool ctrl = false;
    int letter = 0; // with Ctrl: the letter key pressed ('a' to 'z'), by the key, not its text
};

// The keypad's decimal key types the point whatever character the layout gives it; a comma
// from the main keyboard stays a comma.
PlatformKey translateKey(const QKeyEvent& event);
bool isKeypadDecimal(const QKeyEvent& event);

// What a dead key (Qt::Key_Dead_...) types: alone (before Space), pressed twice, and the
// combining mark it puts on the character after it.
struct DeadKey {
    char32_t alone = 0;
    char32_t twice = 0;
    char32_t mark = 0;
};
std::optional<DeadKey> deadKeyOf(int qtKey);
// What a dead key and the text of the key after it compose: the marked character ("^" and "e"
// give "ê"); empty where they compose none ("^" and "1").
QString composeWith(const DeadKey& dead, const QString& text);

// Shift, Ctrl, Alt, ... on their own: never ours.
bool isModifierKey(int qtKey);

} // namespace platform
