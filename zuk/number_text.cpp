#include "zuk/number_text.h"

#include "zuk/zuk.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace zuk {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
    }
    return i;
}

// strtod rounds correctly and gives +-HUGE_VAL beyond the range; a fixed "C" locale keeps the
// point a '.' whatever the program's locale is.
locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t{});
    return loc;
}

std::string Format(double n, std::chars_format form, int precision = 6) {
    std::array<char, 400> buf{}; // "%lf" of the largest double needs 316
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), n, form, precision);
    return std::string(buf.data(), res.ptr);
}

} // namespace

bool ScanNumber(std::string_view text, double& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t intStart = i;
    i = SkipDigits(text, i);
    std::size_t digits = i - intStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = i + 1;
        const std::size_t fracEnd = SkipDigits(text, fracStart);
        digits += fracEnd - fracStart;
        i = fracEnd;
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t expEnd = SkipDigits(text, j);
        if (expEnd > j) {
            i = expEnd;
        }
    }
    const std::string prefix(text.substr(start, i - start));
    value = strtod_l(prefix.c_str(), nullptr, CLocale());
    return true;
}

std::string FormatFixed(double n) {
    return Format(n, std::chars_format::fixed);
}

std::string FormatExponent(double n) {
    return Format(n, std::chars_format::scientific);
}

std::string FormatGeneral(double n, int precision) {
    return Format(n, std::chars_format::general, precision);
}

std::string DisplayText(double n) {
    std::string text = FormatFixed(n);
    for (int precision = 17; text.size() > kMaxDisplay && precision >= 1; --precision) {
        text = FormatGeneral(n, precision);
    }
    return text;
}

bool HoldsNoNumber(std::string_view text) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        text.remove_prefix(1);
    }
    return text == "inf" || text == "nan";
}

} // namespace zuk
