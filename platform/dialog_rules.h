// The dialog manager's rules as pure functions over the resource tables, so that every backend
// reads a key, a click or a close alike: accelerators, the dialog keys (Enter, Esc, Space,
// Tab), automatic radio groups, the edit shortcuts and the scroll steps. A backend only turns
// its toolkit's events into these keys and carries out the outcome on its widgets.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr bool isButtonKind(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::AutoRadioButton ||
           kind == ControlKind::RadioButton;
}

constexpr bool isRadioKind(ControlKind kind) {
    return kind == ControlKind::AutoRadioButton || kind == ControlKind::RadioButton;
}

constexpr bool isStaticKind(ControlKind kind) {
    return kind == ControlKind::StaticLeft || kind == ControlKind::StaticCenter;
}

// ---- keys ----

// The command of the accelerator a key press matches: virtual keys first, then the typed
// character (case matters; `ch` 0 types none).
std::optional<int> acceleratorCommand(std::span<const Accelerator> table, int virtualKey, int ch);

// What a key press means to a window once the edit shortcuts have had their turn.
struct KeyRoute {
    enum class Kind : std::uint8_t {
        Command,      // onCommand(command, source): an accelerator, Esc or Enter
        Char,         // onChar(ch): a window without dialog keys
        NoChar,       // a window without dialog keys, a key that types nothing it could get
        MoveFocus,    // Tab or Shift+Tab: the focus goes to control `index` (-1: no tab stop, stays)
        ClickFocused, // Space or Enter on the focused button: a click on control `index`
        Click,        // Enter or Esc for a button: a click on control `index`; the focus stays
        ToFocus,      // the focused control's own typing (`index`, -1 when the window has the focus)
    };
    Kind kind = Kind::ToFocus;
    int command = 0;
    CommandSource source = CommandSource::Accelerator;
    int index = -1;
};

// Whether the control at a template index carries a check mark now.
using CheckedAt = std::function<bool(int index)>;

// `focus` is the index of the focused control in `controls` (-1: the window itself); Tab
// follows `tabOrder` (DialogTemplate::tabOrder) and enters a radio group at its checked button.
// With dialog keys, Enter presses the focused push button, else the default one (kDefault),
// else it is the command kIdOk; on a radio button it chooses nothing. Esc presses the Cancel
// button (cancelButton), else it is the command kIdCancel.
KeyRoute routeKey(std::span<const ControlTemplate> controls, std::span<const Accelerator> accelerators,
                  bool dialogKeys, int focus, int virtualKey, int ch, bool shift,
                  std::span<const ControlId> tabOrder = {}, const CheckedAt& checked = {});

// The push button with kDefault, -1 when there is none.
int defaultButton(std::span<const ControlTemplate> controls);

// The tab stops as Tab visits them, as indexes into `controls`: those `tabOrder` names (a
// shared id means its first control), then the other controls with kTabStop, in template order.
std::vector<int> tabRing(std::span<const ControlTemplate> controls, std::span<const ControlId> tabOrder = {});

// Whether Tab reaches control `index`.
bool isTabStop(std::span<const ControlTemplate> controls, int index,
               std::span<const ControlId> tabOrder = {});

// The first stop of the ring, which has the focus when a window opens; -1 when there is none.
int firstTabStop(std::span<const ControlTemplate> controls, std::span<const ControlId> tabOrder = {});

// Tab (or Shift+Tab when `back`) from control `focus`: the next stop of the ring, or the one
// before, round the ring; from a radio button the arrows moved to, as from its group's stop,
// so both leave a group from whichever of its controls has the focus. From the window itself
// (-1) Tab goes to the first stop and Shift+Tab to the last; so it does from a control off the
// ring when the window has a tab order of its own, else it goes on from where that control
// lies in template order. -1 when the window has no tab stop. A stop that is a radio button
// stands for its group: the group's checked button (`checked`) takes the focus, the stop
// itself only when none is checked.
int nextTabStop(std::span<const ControlTemplate> controls, int focus, bool back,
                std::span<const ControlId> tabOrder = {}, const CheckedAt& checked = {});

// The key that types `ch` (Backspace, Tab, Enter, Esc, Space), else kVkOther.
constexpr int virtualKeyForChar(int ch) {
    switch (ch) {
    case kVkBack:
    case kVkTab:
    case kVkReturn:
    case kVkEscape:
    case kVkSpace:
        return ch;
    default:
        return kVkOther;
    }
}

// The edit command for Ctrl plus the letter key `letter` (either case), or none: Ctrl+C copy,
// Ctrl+V paste, Ctrl+Z undo, Ctrl+Shift+Z and Ctrl+Y redo.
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

// ---- captions ----

// A caption's '&' has two meanings: "&&" stands for one ampersand, and a single '&' marks the
// character after it as the mnemonic (shown underlined, typed with Alt); a '&' at the very end
// is just itself. The caption as it is read out and compared: each mark dropped, "&&" as "&".
std::string withoutMnemonic(std::string_view caption);
// The character a single '&' marks (its whole UTF-8 sequence), empty when none is marked.
std::string mnemonicOf(std::string_view caption);

// ---- the texts around an edit field ----

// The static texts that tell what edit field `index` takes, by template index: its label, the
// first static text with a caption after it in template order (the templates put a field's
// caption right after the field), and its hints, the further static texts after the label, up
// to the next control of another kind, that stand on the field's row ("h:mm:ss", a unit).
// Assistive technology reads the label as the field's label and the hints as its description.
// label -1 and no hints for a control that is no edit field or has none.
struct FieldTexts {
    int label = -1;
    std::vector<int> hints;
};
FieldTexts fieldTextsOf(std::span<const ControlTemplate> controls, int index);

// ---- clicks, menus, closing ----

// The radio buttons of the automatic group of control `index`, itself included: a group runs
// from a control with kGroup (or the first control) to the next one. A click checks `index`
// and unchecks the others.
std::vector<int> radioGroupOf(std::span<const ControlTemplate> controls, int index);

// True when a menu item (in a popup or on the bar) sends `command` (never for 0).
bool menuHasCommand(std::span<const MenuItem> items, int command);

enum class CloseRule : std::uint8_t {
    Ignore,      // no close button: nothing happens
    Cancel,      // a modal dialog: onCommand(kIdCancel, DialogKey), the program decides
    ClickCancel, // a modal dialog with a Cancel or Close button: a click on it (cancelButton)
    Destroy,     // a top-level window: destroyed
};
// The window manager's close button and its close key (Alt+F4). A modal dialog gets them
// whatever its template says, so its Cancel (or Close) button, when it has one, answers them as a click
// would; without one the close is Esc's command when it has a system menu.
CloseRule closeRule(const DialogTemplate& tmpl, bool modal);

// The Cancel button of a dialog: the push button with the id kIdCancel, else the first one
// captioned Cancel in any case (mnemonic ignored), else the first one captioned Close (a
// dialog that only shows results leaves by it); -1 when there is none.
int cancelButton(std::span<const ControlTemplate> controls);

// An arrow key on the focused button (`focus`) of a window with dialog keys: the next button
// of its group (Down, Right) or the one before (Up, Left), round the group; the focus only
// moves, nothing is chosen. -1 when the focus is on no button or the group has no other.
int nextInGroup(std::span<const ControlTemplate> controls, int focus, int virtualKey);

// ---- scroll bars ----

// A bar's range until the program sets one, and its steps: an arrow moves it a line, a click
// in the shaft a page.
inline constexpr int kScrollInitialLow = 0;
inline constexpr int kScrollInitialHigh = 100;
inline constexpr int kScrollLineStep = 1;
inline constexpr int kScrollPageStep = 10;

// The bar's position after `action`, clamped into low..high (`thumb` for the thumb actions).
int scrolledPosition(ScrollAction action, int pos, int low, int high, int thumb);

// The vertical scroll bar that a mouse wheel over control `index` moves: the bar beside a framed
// static text (touching or close to its right edge, over the same rows), as the bar that
// scrolls what the text shows. -1 for other controls.
int wheelBarFor(std::span<const ControlTemplate> controls, int index);

// Every action but ThumbTrack (and EndScroll itself) is followed by EndScroll.
constexpr bool endsWithEndScroll(ScrollAction action) {
    return action != ScrollAction::ThumbTrack && action != ScrollAction::EndScroll;
}

} // namespace platform
