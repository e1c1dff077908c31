// The heart-rate zones of the zone dialog, on texts in and texts out, with no window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

namespace zuk {

// The maximum heart rate at age 0: the maximum at an age is this less the age.
inline constexpr double kMaxRateAtBirth = 220;

// The fields of the heart-rate-zone dialog.
enum class ZonesField : std::uint8_t { Age, Rest, Max };

struct ZonesInput {
    std::string age; // may be empty when the maximum is given
    std::string rest;
    std::string max; // empty: 220 - age
};

struct Zones {
    std::string text;   // one line a zone: "Zone 1 (50-60%): 125-138 bpm"
    std::string spoken; // "Zone 1, 50 to 60 percent, 125 to 138 beats per minute. ..."
};

struct ZonesRefusal {
    ZonesField field;
    std::string line;
};

// The bounds of the five zones, in beats per minute: 50 %, 60 %, ... 100 % of the reserve.
using ZoneBounds = std::array<int, 6>;

// The five zones of the heart-rate reserve, 50-60 % up to 90-100 %; each bound is rest +
// share * (max - rest) cut down to a whole beat, of the numbers as typed in decimals (so 34.2
// and 152.2 give 105 at 60 %, not 104). Ranges: age 1 to 120, rates 20 to 300 a minute.
// Refused, with the field to correct: a field that does not read as a plain number in its
// range (the age only when given or needed, the maximum only when given), an empty age
// without a maximum, then a resting rate not below the maximum.
std::variant<Zones, ZonesRefusal> HeartRateZones(const ZonesInput& in);
// The bounds alone, refused as HeartRateZones refuses.
std::variant<ZoneBounds, ZonesRefusal> HeartRateZoneBounds(const ZonesInput& in);

} // namespace zuk
