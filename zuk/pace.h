// The arithmetic of the pace-and-time and heart-rate-zone dialogs, on texts in and texts out,
// with no window: reading and writing the fields' forms, solving for the missing value, race
// predictions and the zones of the heart-rate reserve.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zuk {

// A plain number: digits with at most one point and at least one digit, blanks around it
// allowed; no sign, no exponent, no other text.
std::optional<double> ParsePlain(std::string_view text);

// A duration in seconds: "h:mm:ss", "m:ss" (the seconds may carry a fraction: "4:58.6"), or a
// plain number of minutes ("5.5" is 5:30). Minutes and seconds after a colon are two digits
// below 60.
std::optional<double> ParseDuration(std::string_view text);

// "h:mm:ss" from one hour on, else "m:ss"; the seconds rounded to tenths, the tenth shown only
// when it is not 0 ("5:00", "4:58.6", "3:30:58.5").
std::string FormatDuration(double seconds);
// The same rounded to whole seconds, half away from zero ("23:59", "1:50:19").
std::string FormatWholeSeconds(double seconds);
// Up to 4 decimals, trailing zeros dropped ("10", "21.0975", "3.1069").
std::string FormatDistance(double distance);
// Two decimals ("12.00").
std::string FormatSpeed(double speed);

// The fields of the pace-and-time dialog, in their order.
enum class PaceField : std::uint8_t { Distance, Time, Pace, Speed };

struct PaceInput {
    std::string distance; // units
    std::string time;     // ParseDuration
    std::string pace;     // ParseDuration, per unit
    std::string speed;    // plain, units per hour
};

struct PaceSolution {
    double distance = 0;    // units
    double seconds = 0;     // total time
    double paceSeconds = 0; // per unit
    double speed = 0;       // units per hour
};

// Fills in what is missing. The pace is the pace field's, or 60 / speed minutes when that is
// empty. Distance and time give pace and speed (a given pace is then overruled); distance and
// pace give the time; time and pace the distance. Refused, with the field to correct: a field
// (any of the four) that does not read as its form or is not above 0, then with fewer than two
// of distance, time and pace given the first of them that is empty (Pace when both pace and
// speed are), then a result beyond what the fields can show (the distance field).
std::variant<PaceSolution, PaceField> SolvePace(const PaceInput& in);

// The pace of the pace field, or from the speed field when the pace field is empty, in seconds
// per unit; else the field to correct.
std::variant<double, PaceField> PaceOf(const PaceInput& in);

// Riegel's prediction T2 = T1 * (D2 / D1)^1.06 for 5 km, 10 km, the half marathon and the
// marathon from a time over `km` kilometres, one line each: "5K 23:59\n10K 50:00\n...".
std::string RacePredictions(double km, double seconds);

inline constexpr double kKmPerMile = 1.609344;

// The races of the predictions and of the pace dialog's distance presets, in the presets' order.
struct Race {
    const char* name;
    double km;
};
inline constexpr Race kRaces[] = {
    {"5K",            5      },
    {"10K",           10     },
    {"Half marathon", 21.0975},
    {"Marathon",      42.195 },
};

// The maximum heart rate at age 0: the maximum at an age is this less the age.
inline constexpr double kMaxRateAtBirth = 220;

// The fields of the heart-rate-zone dialog.
enum class ZonesField : std::uint8_t { Age, Rest, Max };

struct ZonesInput {
    std::string age;
    std::string rest;
    std::string max; // empty: 220 - age
};

// The five zones of the heart-rate reserve, 50-60 % up to 90-100 %, one line each:
// "Zone 1 (50-60%): 125-138 bpm"; each bound is rest + share * (max - rest) cut toward zero.
// Refused, with the field to correct: a field (the maximum only when given) that does not read
// as a plain number or is not above 0, then a resting rate not below the maximum, then bounds
// that do not fit a 32-bit integer (the field with the largest number).
std::variant<std::string, ZonesField> HeartRateZones(const ZonesInput& in);

} // namespace zuk
