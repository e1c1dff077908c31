// What a pasted number means, read the same way by both programs' paste: plain C++, no toolkit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads `text` (the clipboard's, any length) as a number written with digit grouping, and returns
// it as plain text: an optional "-", digits, at most one "." and, when the text had one, "e" with
// an optional sign and its digits ("-1234.5", "1500", "2.5e-3"). None when the text is no number.
//
// Surrounding white space and a leading "+" are dropped; a " ", "'", no-break or narrow no-break
// space between two digits is left out. The "," and "." of the part before the exponent are read so:
// - both present: the last one is the decimal separator, the other groups (it may not follow
//   the decimal one), and every group after the first has three digits: "1,234.50", "1.234,50";
// - one kind repeated: it groups, each group after the first of three digits: "1,234,567";
// - one of them once, after at most three digits and followed by exactly three: `decimalSeparator`
//   (the locale's) decides: with '.' "1,500" is 1500 and "1.500" is 1.5, with ',' the other way
//   round;
// - one of them once otherwise: the decimal separator ("1,5", "3.25").
// A grouping separator needs a digit before it. Anything else is no number: "1,23,4", "12,34.5",
// "1..5", "5e", "x".
std::optional<std::string> readPastedNumber(std::string_view text, char decimalSeparator);

} // namespace platform
