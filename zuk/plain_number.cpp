#include "zuk/plain_number.h"

#include "zuk/number_text.h"

namespace zuk {

namespace {

// Digits with at most one point and at least one digit, nothing else.
bool IsPlain(std::string_view s) {
    int digits = 0;
    int points = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

} // namespace

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<double> ParsePlain(std::string_view text) {
    text = Trimmed(text);
    double v = 0;
    if (!IsPlain(text) || !ScanNumber(text, v)) {
        return std::nullopt;
    }
    return v;
}

} // namespace zuk
