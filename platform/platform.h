// The desktop services the programs use, as one interface with interchangeable backends.
//
// Program code is written against Platform, Window and WindowHandler only. Whoever builds the
// program picks the backend: main() takes the Qt one, tests and the key-script runners the
// headless one (platform/headless), which records every call so a test reads what a user saw.
//
// Everything runs on one thread. Calls from the backend into a WindowHandler never overlap:
// while a handler runs, further user input waits in the backend's queue.
#pragma once

#include "platform/resources.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class Window;

// Where a command came from.
enum class CommandSource : std::uint8_t {
    Control,     // a click on a push button or radio button (notification code 0)
    Accelerator, // a key of the window's accelerator table
    Menu,        // a menu item
    DialogKey,   // the dialog keyboard handling: Esc gives kIdCancel, Enter kIdOk, without a button for them
};

enum class ScrollAction : std::uint8_t {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbTrack,    // the thumb is being dragged
    ThumbPosition, // the thumb was released
    Top,
    Bottom,
    EndScroll, // the action is over
};

// The edit commands every window understands: Ctrl+C, Ctrl+V, Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y,
// or the entries of a control's edit menu (setEditMenu).
enum class EditCommand : std::uint8_t {
    Copy,
    Paste,
    Undo,
    Redo,
};

enum class HelpCommand : std::uint8_t {
    Quit = 2,  // the viewer lets go of the file
    Index = 3, // show the file's index
};

// The program's side of a window or dialog: what the backend calls when something happens.
// Default implementations do nothing.
class WindowHandler {
  public:
    virtual ~WindowHandler() = default;

    // The window and its controls exist; called once, before the window is first shown.
    virtual void onInit(Window&) {}

    // A command: control click, accelerator, menu item or dialog key. For automatic radio
    // buttons the backend has already moved the check mark when this arrives.
    virtual void onCommand(Window&, ControlId, CommandSource) {}

    // A typed character that no accelerator and no dialog keyboard handling took. `ch` is the
    // character's Unicode code point, whatever the layout or an input method composed it from
    // (Latin-1 below 256); Enter is 13, Backspace 8, Esc 27, Tab 9.
    // Windows created with dialogKeys = true never receive characters.
    virtual void onChar(Window&, int /*ch*/) {}

    // A scroll bar moved. The backend has applied the action to the bar's position (line step 1,
    // page step 10, clamped to the range) before calling; EndScroll ends every action.
    virtual void onScroll(Window&, ControlId, ScrollAction) {}

    // The window was painted (the controls paint themselves; this only reports it).
    virtual void onPaint(Window&) {}

    // The user changed the text of an edit field: typed or removed a character, pasted, or
    // replaced the text. A setText by the program reports nothing.
    virtual void onEditChange(Window&, ControlId) {}

    // The window is being destroyed (closed by the user or by Window::destroy()).
    virtual void onDestroy(Window&) {}

    // An edit command from its keyboard shortcut or an edit menu. The shortcuts are taken before
    // accelerators and any other keyboard handling, and never reach onChar; while an edit field
    // has the focus it takes them itself. Other Ctrl+letter keys type the letter's control code.
    virtual void onEdit(Window&, EditCommand) {}
};

// A top-level window or dialog built from a DialogTemplate. Owned by the backend; valid until
// onDestroy has returned. Operations on an id without a control do nothing (reads give empty
// values); when two controls share an id, the first in template order is meant.
class Window {
  public:
    virtual ~Window() = default;

    virtual const DialogTemplate& dialogTemplate() const = 0;
    virtual bool hasControl(ControlId) const = 0;

    // Text of a static, button or edit control; line feeds start new lines in a static text.
    virtual std::string text(ControlId) const = 0;
    virtual void setText(ControlId, std::string_view) = 0;

    // Radio-button check marks. Setting a mark sends no command.
    virtual bool isChecked(ControlId) const = 0;
    virtual void setChecked(ControlId, bool checked) = 0;
    // Checks `check` and unchecks every other radio button with an id from `first` to `last`.
    virtual void checkRadioButton(ControlId first, ControlId last, ControlId check) = 0;

    // A button's pushed look, redrawn at once.
    virtual void setPushed(ControlId, bool pushed) = 0;
    virtual bool isPushed(ControlId) const = 0;

    // Shows the button pushed long enough to be seen (40 to 100 ms in a real window, without
    // blocking painting), then calls `then`. User input that arrives meanwhile is delivered
    // after `then`, in its order. Without a control with that id, `then` runs at once.
    // `times` > 1 repeats the pushed look that many times within the same span.
    virtual void flash(ControlId, int times, std::function<void()> then) = 0;

    // Scroll bar range and position; setScrollPos clamps into the range.
    virtual void setScrollRange(ControlId, int low, int high) = 0;
    virtual void setScrollPos(ControlId, int pos) = 0;
    virtual int scrollPos(ControlId) const = 0;

    // Keyboard focus to the window itself (no control has it) or to a control.
    virtual void focusWindow() = 0;
    virtual void focusControl(ControlId) = 0;
    // Selects the whole text of an edit field, as Tab into it does: what is typed next replaces
    // it. Moving the focus elsewhere or editing the text ends the selection.
    virtual void selectText(ControlId) {}

    // Keys of this table are turned into commands (CommandSource::Accelerator) before any
    // other keyboard handling. The table must outlive the window.
    virtual void setAccelerators(std::span<const Accelerator>) = 0;

    // What assistive technology says for a control: its name (by default the caption) and a
    // tooltip. Every later setText of a static control is announced as a change of its text.
    // A push button that its template gives no caption shows a value (a display): its text is
    // read out as its value, and each setText that changes it is announced the same way.
    virtual void setAccessibleName(ControlId, std::string_view /*name*/) {}
    virtual void setToolTip(ControlId, std::string_view /*tip*/) {}
    // The same name for the control at `index` in template order: the way to name a control
    // whose id an earlier control shares.
    virtual void setAccessibleNameAt(std::size_t /*index*/, std::string_view /*name*/) {}
    // Assistive technology reads the controls from template index `first` to `last` as one
    // group with this name (a column of radio buttons without a group box, say); the screen
    // shows nothing new.
    virtual void setAccessibleGroup(std::size_t /*first*/, std::size_t /*last*/, std::string_view /*name*/) {}

    // Says `text` to a screen reader as soon as the program's current handling of input is
    // over; the screen does not change. A push button that its template gives no caption is a
    // display: each change of its text that a handling makes is said the same way (its final
    // text), unless it only took on the character just typed, which the screen reader's key
    // echo has said already. What one handling says is said as one text, in order.
    virtual void announce(std::string_view /*text*/) {}

    // A context menu on the control with these entries, in this order; choosing one calls onEdit.
    // The span must outlive the window.
    virtual void setEditMenu(ControlId, std::span<const EditCommand> /*entries*/) {}

    virtual void show() = 0;
    // Destroys the window: onDestroy runs, then the window is gone.
    virtual void destroy() = 0;
};

struct WindowOptions {
    // Standard dialog keyboard handling (dialog_rules.h, routeKey): Space clicks the focused
    // button, Tab moves between tab stops, Esc clicks the Cancel button or sends kIdCancel,
    // Enter clicks the focused push button or the default one or sends kIdOk (commands close
    // nothing by themselves). Characters are then not delivered to onChar. Off: every character reaches
    // onChar.
    bool dialogKeys = true;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Creates a modeless top-level window from a template; `handler` must outlive it.
    // onInit runs before this returns. The window is shown when the template has kVisible or
    // when show() is called.
    virtual Window& createWindow(const DialogTemplate&, WindowHandler& handler,
                                 WindowOptions options = {}) = 0;

    // Opens a modal dialog owned by `owner`: the owner takes no input until it ends. onInit
    // runs before this returns. endDialog closes it and then calls `ended` with the result.
    virtual Window& openModal(const DialogTemplate&, Window& owner, WindowHandler& handler,
                              std::function<void(int result)> ended) = 0;
    virtual void endDialog(Window& dialog, int result) = 0;

    // A message box with an OK button, modal to the task (or to `owner`); returns when closed.
    // Its text is announced to assistive technology as an alert.
    virtual void messageBox(Window* owner, std::string_view text, std::string_view caption) = 0;

    // The desktop's clipboard, as plain text (UTF-8). Empty when it holds no text.
    virtual std::string clipboardText() { return {}; }
    virtual void setClipboardText(std::string_view /*text*/) {}

    // The decimal separator of the user's number format (LC_NUMERIC): '.' or ','. A pasted
    // number's one separator before exactly three digits is read by it (pasted_number.h).
    virtual char decimalSeparator() const { return '.'; }

    // The standard warning sound.
    virtual void beep() = 0;

    // The help viewer: opens a help document by its file name (never a path) or lets go of it.
    virtual void help(Window* owner, std::string_view file, HelpCommand command, unsigned long data) = 0;

    // Runs the message loop until quit(); returns the quit code.
    virtual int run() = 0;
    virtual void quit(int code) = 0;
};

} // namespace platform
