// Turns Qt's key events into the platform's keys (internal to the backend).
#pragma once

class QKeyEvent;

namespace platform {

// A key press as the dialog rules read it.
struct PlatformKey {
    int virtualKey = 0; // a VirtualKey, kVkOther for keys known by their character
    int ch = 0;         // the character it types (Latin-1), 0 for none
    bool shift = false;
    bool ctrl = false;
    int letter = 0; // with Ctrl: the letter key pressed ('a' to 'z'), by the key, not its text
};

// The keypad's decimal key types the point whatever character the layout gives it; a comma
// from the main keyboard stays a comma.
PlatformKey translateKey(const QKeyEvent& event);
bool isKeypadDecimal(const QKeyEvent& event);

// Shift, Ctrl, Alt, ... on their own: never ours.
bool isModifierKey(int qtKey);

} // namespace platform
