// What assistive technology says for the main dialog's controls: each control's accessible
// name, and each button's tooltip naming the keys of the accelerator table that work it. What it
// is told after a key is in announcements.h.
#pragma once

#include "platform/resources.h"

#include <span>
#include <string>
#include <string_view>

namespace zorbel::window {

// The control's own name where the template gives it none (the displays, the scroll bar, the
// mode frame), what a button does where its caption is a symbol ("Pop" for "<-POP"), else its
// caption; empty for a control that needs none (the black frame).
std::string_view AccessibleName(const platform::ControlTemplate& control);

// How a key of an accelerator entry is called on the keyboard: the character itself, or the
// key's name ("Enter", "Right arrow").
std::string KeyName(const platform::Accelerator& entry);

// "Key: 7" or "Keys: Enter, Right arrow": the keys of `table` that flash and work `button`, in
// the table's order; empty when no key does.
std::string KeyTip(std::span<const platform::Accelerator> table, platform::ControlId button);

// The button an accelerator's command flashes: the command's code as an upper-case character.
platform::ControlId FlashedButton(int command);

} // namespace zorbel::window
