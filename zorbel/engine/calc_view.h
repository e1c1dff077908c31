// What the calculator engine needs of its window.
//
// The engine (TCalc in zorbel/engine) never sees a toolkit: the window side implements this
// interface on real controls, the key-script runner and the tests on a recording stand-in.
// All calls come from inside TCalc::CalcKey or the refresh operations, on the one UI thread.
#pragma once

namespace zorbel {

class CalcView {
  public:
    virtual ~CalcView() = default;

    // Replaces the entry display's text (one line, at most 80 characters).
    virtual void setEntryText(const char* text) = 0;

    // Replaces the stack display's text: up to 18 lines, each ending in '\n'.
    virtual void setStackText(const char* text) = 0;

    // The stack scroll bar: range 0 to 100, position 0 at the top. setScrollPos clamps.
    // Between keys the position holds the view offset; the view keys read it.
    virtual int scrollPos() const = 0;
    virtual void setScrollPos(int pos) = 0;

    // Sets or clears the check mark of a mode radio button (75 DEC, 76 HEX, 77 SCI) without
    // sending a click; used by the automatic switch to scientific mode.
    virtual void setRadioChecked(int id, bool checked) = 0;

    // A task-modal message box with an OK button; returns when the user has closed it.
    virtual void messageBox(const char* caption, const char* text) = 0;

    // The help viewer: command 3 opens the file at its index, 2 lets go of it.
    virtual void help(const char* file, int command, unsigned long data) = 0;
};

} // namespace zorbel
