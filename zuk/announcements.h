// What the keypad tells a screen reader beyond what the display shows: one whole sentence
// for each event, its values put in.
#pragma once

#include <string>

namespace zuk {

// Operator `typed` came right after operator `pending` and took its place: "Times replaces plus".
std::string ReplacedOperatorText(int typed, int pending);

// '=' or an operator found a divisor of 0 and was refused.
std::string DivisionByZeroText();

} // namespace zuk
