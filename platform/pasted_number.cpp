#include "platform/pasted_number.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace platform {

namespace {

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSeparator(char c) {
    return c == ',' || c == '.';
}

// How many bytes the group mark at the start of `text` takes: a space, an apostrophe, or the
// no-break and narrow no-break spaces (UTF-8) that locales and spreadsheets group with; 0 when
// none starts there.
std::size_t groupMarkLength(std::string_view text) {
    if (!text.empty() && (text.front() == ' ' || text.front() == '\'')) {
        return 1;
    }
    for (const std::string_view mark : {std::string_view("\xc2\xa0"), std::string_view("\xe2\x80\xaf")}) {
        if (text.starts_with(mark)) {
            return mark.size();
        }
    }
    return 0;
}

// The digits and separators of the part before the exponent, with the group marks between two
// digits left out; none when a mark stands elsewhere or another character comes.
std::optional<std::string> withoutGroupMarks(std::string_view mantissa) {
    std::string out;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        const char c = mantissa[i];
        if (isDigit(c) || isSeparator(c)) {
            out += c;
            continue;
        }
        const std::size_t mark = groupMarkLength(mantissa.substr(i));
        if (mark == 0 || i == 0 || !isDigit(mantissa[i - 1]) || i + mark >= mantissa.size() ||
            !isDigit(mantissa[i + mark])) {
            return std::nullopt;
        }
        i += mark - 1;
    }
    return out;
}

// Whether `part` is digit groups split by `group`: a first group of at least one digit, then
// groups of exactly three.
bool isGrouped(std::string_view part, char group) {
    std::size_t at = part.find(group);
    if (at == 0) {
        return false;
    }
    while (at != std::string_view::npos) {
        const std::size_t next = part.find(group, at + 1);
        const std::size_t end = next == std::string_view::npos ? part.size() : next;
        if (end - at - 1 != 3) {
            return false;
        }
        at = next;
    }
    return true;
}

// The part before the exponent as digits with at most one ".", or none.
std::optional<std::string> readMantissa(std::string_view mantissa, char decimalSeparator) {
    const std::size_t last = mantissa.find_last_of(",.");
    if (last == std::string_view::npos) {
        return std::string(mantissa);
    }
    const char other = mantissa[last] == ',' ? '.' : ',';
    const auto count = std::count(mantissa.begin(), mantissa.end(), mantissa[last]);
    char decimal = 0; // none: every separator groups
    if (mantissa.find(other) != std::string_view::npos) {
        decimal = mantissa[last];
    } else if (count == 1) {
        const bool threeDigits = mantissa.size() - last - 1 == 3;
        // A group before a grouping separator has at most three digits: "1000,500" is 1000.5.
        const bool longFirstGroup = last > 3;
        const char localeDecimal = decimalSeparator == ',' ? ',' : '.';
        if (!threeDigits || longFirstGroup || mantissa[last] == localeDecimal) {
            decimal = mantissa[last];
        }
    }
    std::string_view whole = mantissa;
    std::string_view fraction;
    if (decimal != 0) {
        if (count != 1) {
            return std::nullopt;
        }
        whole = mantissa.substr(0, last);
        fraction = mantissa.substr(last + 1);
    }
    const char group = decimal != 0 ? other : mantissa[last];
    if (whole.find(group) != std::string_view::npos && !isGrouped(whole, group)) {
        return std::nullopt;
    }
    std::string out;
    std::copy_if(whole.begin(), whole.end(), std::back_inserter(out), isDigit);
    if (decimal != 0) {
        out += '.';
        out += fraction;
    }
    return out;
}

} // namespace

std::optional<std::string> readPastedNumber(std::string_view text, char decimalSeparator) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    std::string out;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-') {
            out += '-';
        }
        text.remove_prefix(1);
    }
    const std::size_t e = text.find_first_of("eE");
    const std::optional<std::string> marked = withoutGroupMarks(text.substr(0, e));
    if (!marked || std::none_of(marked->begin(), marked->end(), isDigit)) {
        return std::nullopt;
    }
    const std::optional<std::string> mantissa = readMantissa(*marked, decimalSeparator);
    if (!mantissa) {
        return std::nullopt;
    }
    out += *mantissa;
    if (e == std::string_view::npos) {
        return out;
    }
    std::string_view exponent = text.substr(e + 1);
    out += 'e';
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        out += exponent.front();
        exponent.remove_prefix(1);
    }
    if (exponent.empty() || !std::all_of(exponent.begin(), exponent.end(), isDigit)) {
        return std::nullopt;
    }
    out += exponent;
    return out;
}

} // namespace platform
