#include "zuk/pace.h"

#include "zuk/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace zuk {

namespace {

// Beyond this no field shows a value exactly (seconds counted in tenths stay exact integers).
constexpr double kLargest = 1e12;

constexpr double kRiegelExponent = 1.06;

// The zones' shares of the heart-rate reserve, bounds in per cent.
constexpr int kZoneBounds[] = {50, 60, 70, 80, 90, 100};
constexpr double kZoneShares[] = {0.5, 0.6, 0.7, 0.8, 0.9, 1.0};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Digits with at most one point and at least one digit, nothing else.
bool isPlain(std::string_view s) {
    int digits = 0;
    int points = 0;
    for (char c : s) {
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

// Two digits below 60, optionally with a fraction when `fraction`.
std::optional<double> sixtieth(std::string_view s, bool fraction) {
    if (s.size() < 2 || !isDigit(s[0]) || !isDigit(s[1]) || (s[0] - '0') >= 6) {
        return std::nullopt;
    }
    if (s.size() > 2 && !(fraction && s[2] == '.' && isPlain(s))) {
        return std::nullopt;
    }
    return ParsePlain(s);
}

std::string fixed(double v, int decimals) {
    std::array<char, 400> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    return std::string(buf.data(), res.ptr);
}

// h:mm:ss or m:ss of whole seconds, with `tenth` after a point when it is not 0.
std::string clock(long long seconds, long long tenth) {
    char buf[48];
    const long long h = seconds / 3600;
    const long long m = seconds / 60 % 60;
    const long long s = seconds % 60;
    if (h > 0) {
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
    } else {
        std::snprintf(buf, sizeof buf, "%lld:%02lld", m, s);
    }
    std::string out = buf;
    if (tenth != 0) {
        out += '.';
        out += static_cast<char>('0' + tenth);
    }
    return out;
}

bool showable(double v) {
    return std::isfinite(v) && v > 0 && v <= kLargest;
}

// A field's value: nothing when empty, the field itself when it is refused.
struct Read {
    bool given = false;
    double value = 0;
};

template <class Parse>
std::variant<Read, PaceField> readField(std::string_view text, PaceField field, Parse parse) {
    if (trimmed(text).empty()) {
        return Read{};
    }
    const std::optional<double> v = parse(text);
    if (!v || !(*v > 0) || !std::isfinite(*v)) {
        return field;
    }
    return Read{true, *v};
}

} // namespace

std::optional<double> ParsePlain(std::string_view text) {
    text = trimmed(text);
    double v = 0;
    if (!isPlain(text) || !ScanNumber(text, v)) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> ParseDuration(std::string_view text) {
    text = trimmed(text);
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos) {
        const std::optional<double> minutes = ParsePlain(text);
        return minutes ? std::optional(*minutes * 60) : std::nullopt;
    }
    const std::string_view lead = text.substr(0, first);
    if (lead.empty() || lead.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const double leadValue = *ParsePlain(lead);
    const std::string_view rest = text.substr(first + 1);
    const std::size_t second = rest.find(':');
    if (second == std::string_view::npos) {
        const std::optional<double> s = sixtieth(rest, true);
        return s ? std::optional(leadValue * 60 + *s) : std::nullopt;
    }
    const std::optional<double> m = sixtieth(rest.substr(0, second), false);
    const std::optional<double> s = sixtieth(rest.substr(second + 1), true);
    if (!m || !s) {
        return std::nullopt;
    }
    return leadValue * 3600 + *m * 60 + *s;
}

std::string FormatDuration(double seconds) {
    const long long tenths = std::llround(seconds * 10);
    return clock(tenths / 10, tenths % 10);
}

std::string FormatWholeSeconds(double seconds) {
    return clock(std::llround(seconds), 0);
}

std::string FormatDistance(double distance) {
    std::string text = fixed(distance, 4);
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string FormatSpeed(double speed) {
    return fixed(speed, 2);
}

std::variant<double, PaceField> PaceOf(const PaceInput& in) {
    const auto pace = readField(in.pace, PaceField::Pace, ParseDuration);
    if (const PaceField* bad = std::get_if<PaceField>(&pace)) {
        return *bad;
    }
    if (std::get<Read>(pace).given) {
        return std::get<Read>(pace).value;
    }
    const auto speed = readField(in.speed, PaceField::Speed, ParsePlain);
    if (const PaceField* bad = std::get_if<PaceField>(&speed)) {
        return *bad;
    }
    if (std::get<Read>(speed).given) {
        return 3600 / std::get<Read>(speed).value;
    }
    return PaceField::Pace;
}

std::variant<PaceSolution, PaceField> SolvePace(const PaceInput& in) {
    const auto distance = readField(in.distance, PaceField::Distance, ParsePlain);
    const auto time = readField(in.time, PaceField::Time, ParseDuration);
    const auto pace = readField(in.pace, PaceField::Pace, ParseDuration);
    const auto speed = readField(in.speed, PaceField::Speed, ParsePlain);
    for (const auto* f : {&distance, &time, &pace, &speed}) {
        if (const PaceField* bad = std::get_if<PaceField>(f)) {
            return *bad;
        }
    }
    const Read d = std::get<Read>(distance);
    const Read t = std::get<Read>(time);
    const std::variant<double, PaceField> paceOf = PaceOf(in);
    const bool p = std::holds_alternative<double>(paceOf);
    if (int(d.given) + int(t.given) + int(p) < 2) {
        return !d.given ? PaceField::Distance : !t.given ? PaceField::Time : PaceField::Pace;
    }
    PaceSolution s;
    if (d.given && t.given) {
        s.distance = d.value;
        s.seconds = t.value;
        s.paceSeconds = t.value / d.value;
    } else if (d.given) {
        s.distance = d.value;
        s.paceSeconds = std::get<double>(paceOf);
        s.seconds = d.value * s.paceSeconds;
    } else {
        s.seconds = t.value;
        s.paceSeconds = std::get<double>(paceOf);
        s.distance = t.value / s.paceSeconds;
    }
    s.speed = 3600 / s.paceSeconds;
    if (!showable(s.distance) || !showable(s.seconds) || !showable(s.paceSeconds) || !showable(s.speed)) {
        return PaceField::Distance;
    }
    return s;
}

std::string RacePredictions(double km, double seconds) {
    std::string out;
    for (const Race& r : kRaces) {
        out += out.empty() ? "" : "\n";
        out += r.name;
        out += ' ';
        out += FormatWholeSeconds(seconds * std::pow(r.km / km, kRiegelExponent));
    }
    return out;
}

std::variant<std::string, ZonesField> HeartRateZones(const ZonesInput& in) {
    const std::optional<double> age = ParsePlain(in.age);
    if (!age || !(*age > 0)) {
        return ZonesField::Age;
    }
    const std::optional<double> rest = ParsePlain(in.rest);
    if (!rest || !(*rest > 0)) {
        return ZonesField::Rest;
    }
    double maxRate = kMaxRateAtBirth - *age;
    if (!trimmed(in.max).empty()) {
        const std::optional<double> m = ParsePlain(in.max);
        if (!m || !(*m > 0)) {
            return ZonesField::Max;
        }
        maxRate = *m;
    }
    if (!(*rest < maxRate)) {
        return ZonesField::Rest;
    }
    int bounds[std::size(kZoneShares)];
    for (std::size_t i = 0; i < std::size(kZoneShares); ++i) {
        const double b = std::trunc(*rest + kZoneShares[i] * (maxRate - *rest));
        if (!(b <= 2147483647.0)) {
            const double largest = std::max({*age, *rest, maxRate});
            return largest == *rest ? ZonesField::Rest : largest == *age ? ZonesField::Age : ZonesField::Max;
        }
        bounds[i] = static_cast<int>(b);
    }
    std::string out;
    for (std::size_t i = 0; i + 1 < std::size(kZoneShares); ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "Zone %zu (%d-%d%%): %d-%d bpm", i + 1, kZoneBounds[i],
                      kZoneBounds[i + 1], bounds[i], bounds[i + 1]);
        out += out.empty() ? "" : "\n";
        out += line;
    }
    return out;
}

} // namespace zuk
