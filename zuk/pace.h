// The arithmetic of the pace-and-time dialog, on texts in and texts out, with no window:
// reading and writing the fields' forms and ranges, solving for the missing value, race
// predictions, and PaceSheet, which keeps the dialog's fields consistent as the user changes
// them.
#pragma once

#include "platform/translation.h"
#include "zuk/plain_number.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zuk {

// A duration in seconds: "h:mm:ss", "m:ss" (the seconds may carry a fraction: "4:58.6"), or a
// plain number of minutes ("5.5" is 5:30). Minutes and seconds after a colon are two digits
// below 60.
std::optional<double> ParseDuration(std::string_view text);

// Every value below is rounded to the last digit it shows, half away from zero, from its
// shortest decimal form (140.625 gives 140.63, 2.675 gives 2.68).
// "h:mm:ss" from one hour on, else "m:ss"; the seconds rounded to tenths, the tenth shown only
// when it is not 0 ("5:00", "4:58.6", "3:30:58.5").
std::string FormatDuration(double seconds);
// The same rounded to whole seconds ("23:59", "1:50:19").
std::string FormatWholeSeconds(double seconds);
// Up to 4 decimals, trailing zeros dropped ("10", "21.0975", "3.1069").
std::string FormatDistance(double distance);
// Two decimals ("12.00").
std::string FormatSpeed(double speed);

inline constexpr double kKmPerMile = 1.609344;

// The fields of the pace-and-time dialog, in their order.
enum class PaceField : std::uint8_t { Distance, Time, Pace, Speed };
inline constexpr std::size_t kPaceFieldCount = 4;

// What the fields hold. Each field has a range a runner could meet, the same run in either
// unit: distance 0.001 to 100000 km, time 0:00.1 to 1000:00:00, pace 0:01 to 1:40:00 per km,
// speed 0.50 to 4000.00 km per hour (at a pace in range). A value counts as it is shown (rounded to the
// field's last digit), so whatever a field shows reads back as a value in range.
struct PaceInput {
    std::string distance; // units
    std::string time;     // ParseDuration
    std::string pace;     // ParseDuration, per unit
    std::string speed;    // plain, units per hour
    bool miles = false;   // the unit is the mile, else the kilometre
    // Of the time and the pace (or speed), the one the user set last: kept when a distance is
    // given too, the other is computed. Speed also makes the speed the pace's source when both
    // a pace and a speed are given; otherwise the pace field is.
    PaceField setLast = PaceField::Time;
    // The exact value behind a field's text where the dialog wrote it (a distance converted to
    // miles shows 4 decimals): used in place of the text's value; by PaceField.
    std::array<std::optional<double>, kPaceFieldCount> exact{};

    // The text of a field, by PaceField.
    std::string& text(PaceField f);
    const std::string& text(PaceField f) const;
};

struct PaceSolution {
    double distance = 0;    // units
    double seconds = 0;     // total time
    double paceSeconds = 0; // per unit
    double speed = 0;       // units per hour
    // The fields Solve computed, by PaceField; the others were kept.
    std::array<bool, kPaceFieldCount> computed{};
};

// Input refused: the field to correct and the line that says what is wrong.
struct PaceRefusal {
    PaceField field;
    std::string line;
};

// Fills in what is missing. The distance is kept whenever it is given; of the time and the
// pace (or speed), the one set last is kept and the other computed; without a distance, it
// is computed from the time and the pace. Refused: a field (any of the four) that does not
// read as its form or lies outside its range; then with fewer than two of distance, time and
// pace given, the first of them that is empty (Pace when both pace and speed are); then a
// computed value outside its range (on the kept field set last).
std::variant<PaceSolution, PaceRefusal> SolvePace(const PaceInput& in);

// The pace of the pace field, or from the speed field when the pace field is empty, in seconds
// per unit, unrounded; refused as SolvePace refuses those fields (also a speed whose pace lies
// outside the pace's range, with SolvePace's line), or on Pace when both are empty.
std::variant<double, PaceRefusal> PaceOf(const PaceInput& in);

// Riegel's prediction T2 = T1 * (D2 / D1)^1.06 for 5 km, 10 km, the half marathon and the
// marathon from a time over `km` kilometres, one line each: "5K 23:59\n10K 50:00\n...".
std::string RacePredictions(double km, double seconds);

// The values Solve computed, then the predictions, as one text to be said: "Pace 4:58.6 per
// kilometre, speed 12.06 kilometres per hour. Predictions: 5K 21:54, 10K 45:40, ...".
std::string SpokenSolution(const PaceSolution& s, bool miles, std::string_view predictions);

// The pace-and-time dialog's fields as the user sees them, and what each call changes. Every
// value shown either was set by the user (typed, or put by a preset) or follows from those by
// the last Solve; a change by the user clears at once whatever no longer follows, so nothing
// stale stays on screen. After each call the window shows text(), predictions() and
// message(), selects refused() when set, and says spoken().
class PaceSheet {
  public:
    // The user changed a field's text (typing, pasting, emptying it).
    void edit(PaceField field, std::string_view text);
    // A race preset: its distance in kilometres, shown in the dialog's unit.
    void preset(double km);
    // The unit switch: every filled distance, pace and speed shows the same run in the new
    // unit; the time and the predictions stay.
    void setMiles(bool miles);
    // Solve: true when solved, false when refused.
    bool solve();
    // The pace for "Use pace" in minutes per unit, or nothing when refused.
    std::optional<double> paceMinutes();

    bool miles() const { return miles_; }
    const std::string& text(PaceField f) const { return fields_[index(f)].text; }
    const std::string& predictions() const { return predictions_; }
    // The line that explains the last refusal, until the next change; else empty.
    const std::string& message() const { return message_; }
    // The field to select after a refused call.
    std::optional<PaceField> refused() const { return refused_; }
    // What the last call has the screen reader say; empty for nothing.
    const std::string& spoken() const { return spoken_; }

  private:
    enum class Source : std::uint8_t { Empty, User, Solved };
    struct Field {
        std::string text;
        std::optional<double> exact; // the value behind a text this sheet wrote
        Source source = Source::Empty;
        unsigned stamp = 0; // when the user set it
    };

    static std::size_t index(PaceField f) { return static_cast<std::size_t>(f); }
    Field& at(PaceField f) { return fields_[index(f)]; }
    void begin();
    void clear(PaceField f);
    void forgetWhatNoLongerFollows();
    void refuse(PaceRefusal r);
    PaceInput userInput() const;

    std::array<Field, kPaceFieldCount> fields_;
    std::string predictions_;
    std::string message_;
    std::optional<PaceField> refused_;
    std::string spoken_;
    bool miles_ = false;
    unsigned clock_ = 0;
};

// The races of the predictions and of the pace dialog's distance presets, in the presets' order.
struct Race {
    const char* name;
    double km;
};
// The names are shown in the user's language (the presets' captions translate alike).
inline constexpr Race kRaces[] = {
    {platform::translatable("5K"),            5      },
    {platform::translatable("10K"),           10     },
    {platform::translatable("Half marathon"), 21.0975},
    {platform::translatable("Marathon"),      42.195 },
};

} // namespace zuk
