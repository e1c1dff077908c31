// What the pace-and-time and zone dialogs' fields take as a number: plain digits, no sign.
#pragma once

#include <optional>
#include <string_view>

namespace zuk {

// The text without the blanks (spaces, tabs) around it.
std::string_view Trimmed(std::string_view text);

// A plain number: digits with at most one point and at least one digit, blanks around it
// allowed; no sign, no exponent, no other text.
std::optional<double> ParsePlain(std::string_view text);

} // namespace zuk
