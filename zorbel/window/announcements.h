// What a screen reader is told after a key, a scroll or an edit of the main dialog, beyond the
// key's own echo and the displays' own text changes.
#pragma once

#include "platform/platform.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace zorbel::window {

// What the window shows around a key, as far as a screen reader is told of it.
struct Shown {
    std::string entry;      // the entry display's text
    std::string stack;      // the stack display's lines
    int sp = 0;             // the view offset
    int ndx = 0;            // the entries on the stack
    int base = 0;           // the display mode: 0 decimal, 1 scientific, 2 hexadecimal
    unsigned stackSets = 0; // how often the stack display was set so far: a key that sets it
                            // worked on the stack, even where its text stays the same
};

// Keys that are no key code: the end of a scroll action, an edit command (undo, redo and paste
// have their own, any other edit the last one).
inline constexpr int kScrollEnded = -1;
inline constexpr int kEdited = -2;
inline constexpr int kUndone = -3;
inline constexpr int kRedone = -4;
inline constexpr int kPasted = -5;

// Fills the places {1}, {2}, ... of a sentence template, in the user's language
// (platform::translate), with `values`, in any order the template has them: every spoken text is
// one whole template, never glued from pieces.
std::string Sentence(std::string_view pattern, std::initializer_list<std::string_view> values);

// What a screen reader is told after `key` (typed on the keyboard, or a click), beyond the key's
// own echo, in few words that name the display that changed and how: the view after the view
// keys and a scroll ("view at 2 of 5, 3.", "view below the stack, empty"), the mode and the value
// shown in it after a mode key ("Hexadecimal, ff"), the new stack #0 after a push ("Pushed 2.5"),
// the value a pop put into the entry ("Popped 2.5 into the entry"), the new stack #0 after any
// other change of the stack, with the entry first while it holds a text ("Entry 0.5, top:
// -0.49"), the view in a scrolled one, else the entry when it changed otherwise than by the key's
// own character. Undo, redo and paste say what they put back or in ("Undo: entry 3"; in a scrolled
// view "Undo: view at 2 of 3, 2."). A button whose keys do not say its name comes first by that
// name, typed or clicked ("Sin, 0.841470985"), also where its work left the stack as it showed
// ("Swap, 3."). A mode switched on the way comes first ("Scientific, pushed 1.00000000e+17").
// Empty when nothing is to be said.
std::string Announcement(int key, bool typed, const Shown& before, const Shown& after);

// What a copy put on the clipboard: "Copied 22.5".
std::string CopiedText(std::string_view copied);

// Why an edit command did nothing (it beeps as well): "Nothing to undo", "Nothing to redo",
// "Nothing to copy", "Nothing to paste", or for a clipboard that holds no number "Not a number:
// abc" (its first 40 characters).
std::string EditRefusedText(platform::EditCommand command, std::string_view clipboard);

} // namespace zorbel::window
