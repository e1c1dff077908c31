// Numbers to and from the display's text, independent of the user's locale: the point is
// always '.', whatever the desktop's language.
#pragma once

#include <string>
#include <string_view>

namespace zuk {

// Reads a number the way "%lf" does, decimal form only: leading blanks, an optional sign,
// digits with an optional point (at least one digit), an optional exponent (e or E, an
// optional sign, at least one digit). The longest such prefix counts; the rest is ignored.
// No number there: false, and `value` is left as it was. "inf", "nan" and hexadecimal
// forms are not numbers; a prefix beyond the double range reads as an infinity.
bool ScanNumber(std::string_view text, double& value);

// C's "%lf" (six decimals) and "%e" forms.
std::string FormatFixed(double n);
std::string FormatExponent(double n);

// C's "%.Ng" form.
std::string FormatGeneral(double n, int precision);

// The display's text of a value: the "%lf" form, or when that is longer than the display's 19
// characters the "%.Ng" form with the largest N from 17 down to 1 that fits.
std::string DisplayText(double n);

// True for the texts of an infinite or undefined result ("inf", "-inf", "nan", "-nan"), which
// no digit can extend into a number.
bool HoldsNoNumber(std::string_view text);

} // namespace zuk
