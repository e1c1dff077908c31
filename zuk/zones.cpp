#include "zuk/zones.h"

#include "zuk/plain_number.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

namespace zuk {

namespace {

// The zones' shares of the heart-rate reserve, bounds in per cent.
constexpr int kZoneBounds[] = {50, 60, 70, 80, 90, 100};
constexpr double kZoneShares[] = {0.5, 0.6, 0.7, 0.8, 0.9, 1.0};

struct Range {
    double low;
    double high;
};
constexpr Range kAge = {1, 120};
constexpr Range kRate = {20, 300};

// A plain number in its range, or the refusal with `line`.
std::variant<double, ZonesRefusal> ZonesValue(std::string_view text, ZonesField f, Range r,
                                              const char* line) {
    const std::optional<double> v = ParsePlain(text);
    if (!v || !(*v >= r.low && *v <= r.high)) {
        return ZonesRefusal{f, line};
    }
    return *v;
}

} // namespace

std::variant<Zones, ZonesRefusal> HeartRateZones(const ZonesInput& in) {
    const bool maxGiven = !Trimmed(in.max).empty();
    std::optional<double> age;
    if (!Trimmed(in.age).empty() || !maxGiven) {
        const char* line = maxGiven ? "Age: type a number from 1 to 120"
                                    : "Age: type a number from 1 to 120, or a maximum rate";
        std::variant<double, ZonesRefusal> a = ZonesValue(in.age, ZonesField::Age, kAge, line);
        if (ZonesRefusal* bad = std::get_if<ZonesRefusal>(&a)) {
            return std::move(*bad);
        }
        age = std::get<double>(a);
    }
    std::variant<double, ZonesRefusal> rest =
        ZonesValue(in.rest, ZonesField::Rest, kRate, "Resting rate: type a number from 20 to 300");
    if (ZonesRefusal* bad = std::get_if<ZonesRefusal>(&rest)) {
        return std::move(*bad);
    }
    double maxRate = 0;
    if (maxGiven) {
        std::variant<double, ZonesRefusal> m = ZonesValue(
            in.max, ZonesField::Max, kRate, "Maximum rate: type a number from 20 to 300, or leave it empty");
        if (ZonesRefusal* bad = std::get_if<ZonesRefusal>(&m)) {
            return std::move(*bad);
        }
        maxRate = std::get<double>(m);
    } else {
        maxRate = kMaxRateAtBirth - *age;
    }
    const double restRate = std::get<double>(rest);
    if (!(restRate < maxRate)) {
        return ZonesRefusal{ZonesField::Rest, "Resting rate must be below the maximum rate"};
    }
    int bounds[std::size(kZoneShares)];
    for (std::size_t i = 0; i < std::size(kZoneShares); ++i) {
        // Within the rates' range, so the bound fits an int.
        bounds[i] = static_cast<int>(std::trunc(restRate + kZoneShares[i] * (maxRate - restRate)));
    }
    Zones out;
    for (std::size_t i = 0; i + 1 < std::size(kZoneShares); ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "Zone %zu (%d-%d%%): %d-%d bpm", i + 1, kZoneBounds[i],
                      kZoneBounds[i + 1], bounds[i], bounds[i + 1]);
        out.text += out.text.empty() ? "" : "\n";
        out.text += line;
        std::snprintf(line, sizeof line, "Zone %zu, %d to %d percent, %d to %d beats per minute.", i + 1,
                      kZoneBounds[i], kZoneBounds[i + 1], bounds[i], bounds[i + 1]);
        out.spoken += out.spoken.empty() ? "" : " ";
        out.spoken += line;
    }
    return out;
}
} // namespace zuk
