// The keyboard shortcuts of the edit commands, shared by the backends so both read Ctrl+<key>
// alike: Ctrl+C copy, Ctrl+V paste, Ctrl+Z undo, Ctrl+Shift+Z and Ctrl+Y redo.
#pragma once

#include "platform/platform.h"

#include <optional>

namespace platform {

// The edit command for Ctrl plus the letter key `letter` (either case), or none.
constexpr std::optional<EditCommand> editCommandForCtrlKey(int letter, bool shift) {
    if (letter >= 'A' && letter <= 'Z') {
        letter += 'a' - 'A';
    }
    switch (letter) {
    case 'c':
        return shift ? std::nullopt : std::optional(EditCommand::Copy);
    case 'v':
        return shift ? std::nullopt : std::optional(EditCommand::Paste);
    case 'z':
        return shift ? EditCommand::Redo : EditCommand::Undo;
    case 'y':
        return shift ? std::nullopt : std::optional(EditCommand::Redo);
    default:
        return std::nullopt;
    }
}

// What Ctrl plus a letter key types when it is no shortcut: the letter's control code (Ctrl+A
// is 1), as the desktop's character messages have it; other keys type nothing.
constexpr int ctrlCharacterOf(int letter) {
    if ((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z')) {
        return letter & 0x1f;
    }
    return 0;
}

} // namespace platform
