// What assistive technology is told about each control: accessible names, tooltips with the
// keys that press a button, and the display's edit menu. What the keypad says as it acts is in
// announcements.h.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <string>

namespace zuk {

// The keys that give a control's command ("Esc", "Backspace", "Enter" or the character
// itself), as the tooltip reads them: "Key: 7", "Keys: =, Enter"; empty when no key does.
std::string KeyToolTip(platform::ControlId id);

// The accessible name of control `index` of a template: "Display" for the main window's
// display, an edit field's label (the next static text), what a key of the main window does
// where its caption is a symbol or short ("Equals" for "EQU", "Clear" for "Clr"), a caption, or
// "Keypad" for the untitled frame around the keys.
std::string AccessibleNameOf(const platform::DialogTemplate& tmpl, std::size_t index);

// Names, tooltips and (on the main window) the display's edit menu, for a window just made.
void DescribeControls(platform::Window& w);

} // namespace zuk
