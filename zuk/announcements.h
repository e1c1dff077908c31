// What the keypad tells a screen reader beyond what the display shows: one whole sentence
// for each event, its values put in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zuk {

// Operator `typed` came right after operator `pending` and took its place: "Times replaces plus".
std::string ReplacedOperatorText(int typed, int pending);

// '=' or an operator found a divisor of 0 and was refused.
std::string DivisionByZeroText();

// Why a paste was refused.
enum class PasteRefusal : std::uint8_t {
    Empty,    // the clipboard holds no text, or only white space
    NoNumber, // its text is no number
    NoKey,    // a number with a sign or an exponent, which no key types
    TooLong,  // a number whose text would not fit the display
};

// A refused paste, with the clipboard's text where it tells which (its first 30 characters):
// "Not a number: abc".
std::string RefusedPasteText(PasteRefusal why, std::string_view clipboard);

} // namespace zuk
