#include "zuk/zones.h"

#include "zuk/plain_number.h"

#include "platform/translation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zuk {

namespace {

// The zones' bounds: tenths of the heart-rate reserve above the resting rate, 50 % to 100 %.
constexpr int kFirstTenth = 5;
constexpr int kTenths = 10;

// A rate or an age in units of 10^-15, read from the digits typed, so that a decimal such as
// 34.2 is held exactly (a double holds it a little below or above) and a bound that is a
// whole number is never cut down to the one below. Digits after the 15th decimal are left out.
using Units = std::int64_t;
constexpr Units kUnit = 1'000'000'000'000'000;
constexpr Units kHugeWhole = 9000; // any number from here on counts as this: beyond every range

Units ReadUnits(std::string_view plain) {
    Units whole = 0;
    Units fraction = 0;
    Units place = kUnit;
    bool point = false;
    for (const char c : Trimmed(plain)) {
        if (c == '.') {
            point = true;
        } else if (!point) {
            whole = std::min(whole * 10 + (c - '0'), kHugeWhole);
        } else if (place > 1) {
            place /= 10;
            fraction += (c - '0') * place;
        }
    }
    return whole * kUnit + fraction;
}

struct Range {
    Units low;
    Units high;
};
constexpr Range kAge = {1 * kUnit, 120 * kUnit};
constexpr Range kRate = {20 * kUnit, 300 * kUnit};
constexpr Units kMaxAtBirth = static_cast<Units>(kMaxRateAtBirth) * kUnit;

// A plain number in its range, or the refusal with `line`.
std::variant<Units, ZonesRefusal> ZonesValue(std::string_view text, ZonesField f, Range r, const char* line) {
    if (!ParsePlain(text)) {
        return ZonesRefusal{f, line};
    }
    const Units v = ReadUnits(text);
    if (!(v >= r.low && v <= r.high)) {
        return ZonesRefusal{f, line};
    }
    return v;
}

} // namespace

std::variant<ZoneBounds, ZonesRefusal> HeartRateZoneBounds(const ZonesInput& in) {
    const bool maxGiven = !Trimmed(in.max).empty();
    Units age = 0;
    if (!Trimmed(in.age).empty() || !maxGiven) {
        const char* line =
            maxGiven ? platform::translatable("Age: type a number from 1 to 120")
                     : platform::translatable("Age: type a number from 1 to 120, or a maximum rate");
        std::variant<Units, ZonesRefusal> a = ZonesValue(in.age, ZonesField::Age, kAge, line);
        if (ZonesRefusal* bad = std::get_if<ZonesRefusal>(&a)) {
            return std::move(*bad);
        }
        age = std::get<Units>(a);
    }
    std::variant<Units, ZonesRefusal> rest =
        ZonesValue(in.rest, ZonesField::Rest, kRate,
                   platform::translatable("Resting rate: type a number from 20 to 300"));
    if (ZonesRefusal* bad = std::get_if<ZonesRefusal>(&rest)) {
        return std::move(*bad);
    }
    Units maxRate = kMaxAtBirth - age;
    if (maxGiven) {
        std::variant<Units, ZonesRefusal> m = ZonesValue(
            in.max, ZonesField::Max, kRate,
            platform::translatable("Maximum rate: type a number from 20 to 300, or leave it empty"));
        if (ZonesRefusal* bad = std::get_if<ZonesRefusal>(&m)) {
            return std::move(*bad);
        }
        maxRate = std::get<Units>(m);
    }
    const Units restRate = std::get<Units>(rest);
    if (!(restRate < maxRate)) {
        return ZonesRefusal{ZonesField::Rest,
                            platform::translatable("Resting rate must be below the maximum rate")};
    }
    ZoneBounds bounds{};
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const Units share = kFirstTenth + static_cast<Units>(i);
        // Rates of at most 300: ten times one fits 64 bits; the quotient is not negative.
        bounds[i] = static_cast<int>(((kTenths - share) * restRate + share * maxRate) / (kTenths * kUnit));
    }
    return bounds;
}

std::variant<Zones, ZonesRefusal> HeartRateZones(const ZonesInput& in) {
    std::variant<ZoneBounds, ZonesRefusal> got = HeartRateZoneBounds(in);
    if (ZonesRefusal* bad = std::get_if<ZonesRefusal>(&got)) {
        return std::move(*bad);
    }
    const ZoneBounds& bounds = std::get<ZoneBounds>(got);
    Zones out;
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        const int low = (kFirstTenth + static_cast<int>(i)) * 10;
        const int high = low + 10;
        const std::string values[] = {std::to_string(i + 1), std::to_string(low), std::to_string(high),
                                      std::to_string(bounds[i]), std::to_string(bounds[i + 1])};
        out.text += out.text.empty() ? "" : "\n";
        out.text += platform::translateFilled("Zone %1 (%2-%3%%): %4-%5 bpm",
                                              {values[0], values[1], values[2], values[3], values[4]});
        out.spoken += out.spoken.empty() ? "" : " ";
        out.spoken += platform::translateFilled("Zone %1, %2 to %3 percent, %4 to %5 beats per minute.",
                                                {values[0], values[1], values[2], values[3], values[4]});
    }
    return out;
}

} // namespace zuk
