// What a screen reader is told after a key, a scroll or an edit of the main dialog, beyond the
// key's own echo and the displays' own text changes.
#pragma once

#include <string>

namespace zorbel::window {

// What the window shows around a key, as far as a screen reader is told of it.
struct Shown {
    std::string entry; // the entry display's text
    std::string stack; // the stack display's lines
    int sp = 0;        // the view offset
    int ndx = 0;       // the entries on the stack
    int base = 0;      // the display mode: 0 decimal, 1 scientific, 2 hexadecimal
};

// Keys that are no key code: the end of a scroll action, an edit command (undo, redo and paste
// have their own, any other edit the last one).
inline constexpr int kScrollEnded = -1;
inline constexpr int kEdited = -2;
inline constexpr int kUndone = -3;
inline constexpr int kRedone = -4;
inline constexpr int kPasted = -5;

// What a screen reader is told after `key` (typed on the keyboard, or a click), beyond the key's
// own echo, in few words that name the display that changed and how: the view after the view
// keys and a scroll ("View at 2 of 5: 3."), the mode after a mode key ("Scientific"), the new
// stack #0 after a push ("Pushed 2.5"), the value a pop put into the entry ("Popped 2.5 into the
// entry"), the new stack #0 after any other change of the stack, with the entry first while it
// holds a text ("Entry 0.5, stack 1: -0.49"), else the entry when it changed otherwise than by
// the key's own character. Undo, redo and paste say what they put back or in ("Undo: entry 3";
// in a scrolled view "Undo: view at 2 of 3, 2."). A key typed for a button whose caption the
// echo does not say comes first by its button's name ("Sin, 0.841470985"). A mode switched on
// the way comes first ("Scientific, pushed 1.00000000e+17"). Empty when nothing is to be said.
std::string Announcement(int key, bool typed, const Shown& before, const Shown& after);

} // namespace zorbel::window
