#include "zuk/pace.h"

#include "platform/translation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace zuk {

namespace {

constexpr double kRiegelExponent = 1.06;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Two digits below 60, optionally with a fraction when `fraction`.
std::optional<double> Sixtieth(std::string_view s, bool fraction) {
    if (s.size() < 2 || !IsDigit(s[0]) || !IsDigit(s[1]) || (s[0] - '0') >= 6) {
        return std::nullopt;
    }
    if (s.size() > 2 && !(fraction && s[2] == '.')) {
        return std::nullopt;
    }
    return ParsePlain(s); // the fraction's digits, or nothing
}

// `v` with `decimals` decimals, rounded half away from zero as a person rounds the number
// written out: from its shortest decimal form, so 140.625 gives 140.63 and 2.675 gives 2.68
// (in binary the one is a tie, the other a little below one).
std::string Rounded(double v, int decimals) {
    std::array<char, 400> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
    std::string text(buf.data(), res.ptr);
    const bool negative = !text.empty() && text.front() == '-';
    std::string digits = negative ? text.substr(1) : text;
    std::size_t point = digits.find('.');
    if (point == std::string::npos) {
        point = digits.size();
        digits += '.';
    }
    const std::size_t kept = point + 1 + static_cast<std::size_t>(decimals);
    digits.resize(std::max(digits.size(), kept + 1), '0');
    const bool up = digits[kept] >= '5';
    digits.resize(kept);
    for (std::size_t i = digits.size(); up && i-- > 0;) {
        if (digits[i] == '.') {
            continue;
        }
        if (digits[i] != '9') {
            ++digits[i];
            break;
        }
        digits[i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        }
    }
    if (decimals == 0) {
        digits.pop_back(); // the point
    }
    return negative ? "-" + digits : digits;
}

// `v` rounded as Rounded rounds, in units of 10^-decimals.
long long RoundedUnits(double v, int decimals) {
    std::string text = Rounded(v, decimals);
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    long long units = 0;
    std::from_chars(text.data(), text.data() + text.size(), units);
    return units;
}

// h:mm:ss or m:ss of whole seconds, with `tenth` after a point when it is not 0.
std::string Clock(long long seconds, long long tenth) {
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

// The ranges of the pace-and-time fields, in kilometres where a unit counts.
struct Range {
    double low;
    double high;
};
constexpr Range kDistanceKm = {0.001, 100000};
constexpr Range kSeconds = {0.1, 1000 * 3600.0};
constexpr Range kPaceSecondsPerKm = {1, 100 * 60.0};
// Wider than the paces' range: a pace in range gives a speed in range however both are
// rounded; a speed whose pace lies outside is refused by the pace's range.
constexpr Range kSpeedKmPerHour = {0.5, 4000};

const char* const kTooFew = platform::translatable("Type two of distance, time and pace");

const char* UnitName(bool miles) {
    return miles ? "mi" : "km";
}

// Values of each field in the dialog's unit.
Range RangeOf(PaceField f, bool miles) {
    const double k = miles ? kKmPerMile : 1;
    switch (f) {
    case PaceField::Distance:
        return {kDistanceKm.low / k, kDistanceKm.high / k};
    case PaceField::Time:
        return kSeconds;
    case PaceField::Pace:
        return {kPaceSecondsPerKm.low * k, kPaceSecondsPerKm.high * k};
    case PaceField::Speed:
        return {kSpeedKmPerHour.low / k, kSpeedKmPerHour.high / k};
    }
    return {};
}

std::optional<double> ParseField(PaceField f, std::string_view text) {
    return f == PaceField::Time || f == PaceField::Pace ? ParseDuration(text) : ParsePlain(text);
}

std::string FormatField(PaceField f, double v) {
    switch (f) {
    case PaceField::Distance:
        return FormatDistance(v);
    case PaceField::Time:
    case PaceField::Pace:
        return FormatDuration(v);
    case PaceField::Speed:
        return FormatSpeed(v);
    }
    return {};
}

// A value as its field shows it, rounded to the field's last digit.
double AsShown(PaceField f, double v) {
    return ParseField(f, FormatField(f, v)).value_or(0);
}

// Inside the range as shown: what a field shows of a value in range reads back in range.
bool InRange(PaceField f, double v, bool miles) {
    const Range r = RangeOf(f, miles);
    if (!std::isfinite(v) || !(v > 0) || v > 2 * r.high) {
        return false; // also keeps the formatting below within its digits
    }
    const double shown = AsShown(f, v);
    return shown >= AsShown(f, r.low) && shown <= AsShown(f, r.high);
}

std::string RangeText(PaceField f, bool miles) {
    const Range r = RangeOf(f, miles);
    const std::string low = FormatField(f, r.low);
    const std::string high = FormatField(f, r.high);
    switch (f) {
    case PaceField::Distance:
        return platform::translateFilled("%1 to %2 %3", {low, high, UnitName(miles)});
    case PaceField::Time:
        break;
    case PaceField::Pace:
        return platform::translateFilled("%1 to %2 per %3", {low, high, UnitName(miles)});
    case PaceField::Speed:
        return platform::translateFilled("%1 to %2 %3 per hour", {low, high, UnitName(miles)});
    }
    return platform::translateFilled("%1 to %2", {low, high});
}

// The line for a field that does not read as its form or lies outside its range.
std::string BadFieldLine(PaceField f, bool miles, bool readable) {
    switch (f) {
    case PaceField::Distance:
        return platform::translateFilled("Distance: type a number from %1", {RangeText(f, miles)});
    case PaceField::Time:
        return readable ? platform::translateFilled("Time: type from %1", {RangeText(f, miles)})
                        : std::string(platform::translate("Time: type h:mm:ss, m:ss or minutes"));
    case PaceField::Pace:
        return readable ? platform::translateFilled("Pace: type from %1", {RangeText(f, miles)})
                        : platform::translateFilled("Pace: type m:ss or minutes per %1", {UnitName(miles)});
    case PaceField::Speed:
        return platform::translateFilled("Speed: type a number from %1", {RangeText(f, miles)});
    }
    return {};
}

// The one list of the fields' texts, in PaceField's order.
template <class Input> auto& FieldText(Input& in, PaceField f) {
    decltype(&in.distance) const texts[] = {&in.distance, &in.time, &in.pace, &in.speed};
    return *texts[static_cast<std::size_t>(f)];
}

// A field's value: nothing when empty.
struct Read {
    bool given = false;
    double value = 0;
};

std::variant<Read, PaceRefusal> ReadField(const PaceInput& in, PaceField f) {
    const std::string_view text = in.text(f);
    if (Trimmed(text).empty()) {
        return Read{};
    }
    const std::optional<double> v = ParseField(f, text);
    if (!v || !InRange(f, *v, in.miles)) {
        return PaceRefusal{f, BadFieldLine(f, in.miles, v.has_value())};
    }
    return Read{true, in.exact[static_cast<std::size_t>(f)].value_or(*v)};
}

double ValueOf(const PaceSolution& s, PaceField f) {
    switch (f) {
    case PaceField::Distance:
        return s.distance;
    case PaceField::Time:
        return s.seconds;
    case PaceField::Pace:
        return s.paceSeconds;
    case PaceField::Speed:
        break;
    }
    return s.speed;
}

// Every field read in order; the first one refused.
std::variant<std::array<Read, kPaceFieldCount>, PaceRefusal> ReadAll(const PaceInput& in) {
    std::array<Read, kPaceFieldCount> read{};
    for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
        std::variant<Read, PaceRefusal> r = ReadField(in, static_cast<PaceField>(i));
        if (PaceRefusal* bad = std::get_if<PaceRefusal>(&r)) {
            return std::move(*bad);
        }
        read[i] = std::get<Read>(r);
    }
    return read;
}

// The line for a value computed from the others that lies outside its range.
std::string WouldBeOutside(PaceField f, bool miles) {
    switch (f) {
    case PaceField::Distance:
        return platform::translateFilled("The distance would be outside %1", {RangeText(f, miles)});
    case PaceField::Time:
        return platform::translateFilled("The time would be outside %1", {RangeText(f, miles)});
    case PaceField::Pace:
        return platform::translateFilled("The pace would be outside %1", {RangeText(f, miles)});
    case PaceField::Speed:
        break;
    }
    return platform::translateFilled("The speed would be outside %1", {RangeText(f, miles)});
}

// A computed value outside its range, refused on the kept field set last.
std::optional<PaceRefusal> OutOfRange(const PaceSolution& s, PaceField keptLast, bool miles) {
    for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
        const auto f = static_cast<PaceField>(i);
        if (s.computed[i] && !InRange(f, ValueOf(s, f), miles)) {
            return PaceRefusal{keptLast, WouldBeOutside(f, miles)};
        }
    }
    return std::nullopt;
}

std::string Capitalized(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') {
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    }
    return s;
}

// "distance 8 kilometres", "pace 5:00 per mile", ...
std::string SpokenField(PaceField f, double v, bool miles) {
    const std::string text = FormatField(f, v);
    switch (f) {
    case PaceField::Distance:
        if (text == "1") {
            return (miles ? platform::translateFilled("distance %1 mile", {text})
                          : platform::translateFilled("distance %1 kilometre", {text}));
        }
        return (miles ? platform::translateFilled("distance %1 miles", {text})
                      : platform::translateFilled("distance %1 kilometres", {text}));
    case PaceField::Time:
        return platform::translateFilled("time %1", {text});
    case PaceField::Pace:
        return (miles ? platform::translateFilled("pace %1 per mile", {text})
                      : platform::translateFilled("pace %1 per kilometre", {text}));
    case PaceField::Speed:
        break;
    }
    return (miles ? platform::translateFilled("speed %1 miles per hour", {text})
                  : platform::translateFilled("speed %1 kilometres per hour", {text}));
}

} // namespace

std::optional<double> ParseDuration(std::string_view text) {
    text = Trimmed(text);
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
        const std::optional<double> s = Sixtieth(rest, true);
        return s ? std::optional(leadValue * 60 + *s) : std::nullopt;
    }
    const std::optional<double> m = Sixtieth(rest.substr(0, second), false);
    const std::optional<double> s = Sixtieth(rest.substr(second + 1), true);
    if (!m || !s) {
        return std::nullopt;
    }
    return leadValue * 3600 + *m * 60 + *s;
}

std::string FormatDuration(double seconds) {
    const long long tenths = RoundedUnits(seconds, 1);
    return Clock(tenths / 10, tenths % 10);
}

std::string FormatWholeSeconds(double seconds) {
    return Clock(RoundedUnits(seconds, 0), 0);
}

std::string FormatDistance(double distance) {
    std::string text = Rounded(distance, 4);
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string FormatSpeed(double speed) {
    return Rounded(speed, 2);
}

std::string& PaceInput::text(PaceField f) {
    return FieldText(*this, f);
}

const std::string& PaceInput::text(PaceField f) const {
    return FieldText(*this, f);
}

std::variant<PaceSolution, PaceRefusal> SolvePace(const PaceInput& in) {
    std::variant<std::array<Read, kPaceFieldCount>, PaceRefusal> all = ReadAll(in);
    if (PaceRefusal* bad = std::get_if<PaceRefusal>(&all)) {
        return std::move(*bad);
    }
    const std::array<Read, kPaceFieldCount>& read = std::get<0>(all);
    const Read d = read[0];
    const Read t = read[1];
    const Read p = read[2];
    const Read v = read[3];
    // The pace's source: the speed when it is the one set last or the pace field is empty.
    const bool fromSpeed = v.given && (!p.given || in.setLast == PaceField::Speed);
    const bool paceGiven = p.given || v.given;
    if (int(d.given) + int(t.given) + int(paceGiven) < 2) {
        const PaceField first = !d.given ? PaceField::Distance : !t.given ? PaceField::Time : PaceField::Pace;
        return PaceRefusal{first, kTooFew};
    }
    PaceSolution s;
    s.paceSeconds = fromSpeed ? 3600 / v.value : p.value;
    s.speed = fromSpeed ? v.value : 3600 / p.value;
    s.computed[static_cast<std::size_t>(fromSpeed ? PaceField::Pace : PaceField::Speed)] = true;
    const bool keepTime = t.given && (!paceGiven || in.setLast == PaceField::Time);
    PaceField keptLast = fromSpeed ? PaceField::Speed : PaceField::Pace;
    if (d.given && keepTime) {
        s.distance = d.value;
        s.seconds = t.value;
        s.paceSeconds = t.value / d.value;
        s.speed = 3600 / s.paceSeconds;
        s.computed[2] = s.computed[3] = true;
        keptLast = PaceField::Time;
    } else if (d.given) {
        s.distance = d.value;
        s.seconds = d.value * s.paceSeconds;
        s.computed[1] = true;
    } else {
        s.seconds = t.value;
        s.distance = t.value / s.paceSeconds;
        s.computed[0] = true;
        if (in.setLast == PaceField::Time) {
            keptLast = PaceField::Time;
        }
    }
    if (std::optional<PaceRefusal> bad = OutOfRange(s, keptLast, in.miles)) {
        return std::move(*bad);
    }
    return s;
}

std::variant<double, PaceRefusal> PaceOf(const PaceInput& in) {
    for (const PaceField f : {PaceField::Pace, PaceField::Speed}) {
        std::variant<Read, PaceRefusal> r = ReadField(in, f);
        if (PaceRefusal* bad = std::get_if<PaceRefusal>(&r)) {
            return std::move(*bad);
        }
        const Read got = std::get<Read>(r);
        if (!got.given) {
            continue;
        }
        if (f == PaceField::Pace) {
            return got.value;
        }
        // A speed in its range whose pace is not: refused as Solve refuses it.
        const double pace = 3600 / got.value;
        if (!InRange(PaceField::Pace, pace, in.miles)) {
            return PaceRefusal{PaceField::Speed, WouldBeOutside(PaceField::Pace, in.miles)};
        }
        return pace;
    }
    return PaceRefusal{PaceField::Pace, BadFieldLine(PaceField::Pace, in.miles, false)};
}

std::string RacePredictions(double km, double seconds) {
    std::string out;
    for (const Race& r : kRaces) {
        out += out.empty() ? "" : "\n";
        out += platform::translateFilled(
            "%1 %2", {platform::translate(r.name),
                      FormatWholeSeconds(seconds * std::pow(r.km / km, kRiegelExponent))});
    }
    return out;
}

std::string SpokenSolution(const PaceSolution& s, bool miles, std::string_view predictions) {
    std::string out;
    for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
        if (s.computed[i]) {
            const auto f = static_cast<PaceField>(i);
            out += out.empty() ? "" : ", ";
            out += SpokenField(f, ValueOf(s, f), miles);
        }
    }
    std::string races;
    for (const char c : predictions) {
        races += c == '\n' ? std::string_view(", ") : std::string_view(&c, 1);
    }
    return platform::translateFilled("%1. Predictions: %2.", {Capitalized(out), races});
}

void PaceSheet::begin() {
    spoken_.clear();
    refused_.reset();
}

void PaceSheet::clear(PaceField f) {
    at(f) = Field{};
}

void PaceSheet::forgetWhatNoLongerFollows() {
    predictions_.clear();
    message_.clear();
    const bool paceByUser = at(PaceField::Pace).source == Source::User;
    const bool speedByUser = at(PaceField::Speed).source == Source::User;
    for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
        const auto f = static_cast<PaceField>(i);
        // A pace the user set still gives its speed, and the other way round.
        const bool partner = (f == PaceField::Speed && paceByUser) || (f == PaceField::Pace && speedByUser);
        if (fields_[i].source == Source::Solved && !partner) {
            clear(f);
        }
    }
    // With a distance the user set, only the later of time and pace is kept.
    const Field& time = at(PaceField::Time);
    const PaceField paceField = speedByUser ? PaceField::Speed : PaceField::Pace;
    const Field& pace = at(paceField);
    if (at(PaceField::Distance).source == Source::User && time.source == Source::User &&
        pace.source == Source::User) {
        if (time.stamp < pace.stamp) {
            clear(PaceField::Time);
        } else {
            clear(PaceField::Pace);
            clear(PaceField::Speed);
        }
    }
}

void PaceSheet::edit(PaceField field, std::string_view text) {
    begin();
    Field& f = at(field);
    f.text = text;
    f.exact.reset();
    f.source = Trimmed(text).empty() ? Source::Empty : Source::User;
    f.stamp = ++clock_;
    // Pace and speed are one value: the one typed replaces the other.
    if (field == PaceField::Pace) {
        clear(PaceField::Speed);
    } else if (field == PaceField::Speed) {
        clear(PaceField::Pace);
    }
    forgetWhatNoLongerFollows();
}

void PaceSheet::preset(double km) {
    begin();
    const double distance = miles_ ? km / kKmPerMile : km;
    at(PaceField::Distance) = {FormatDistance(distance), distance, Source::User, ++clock_};
    forgetWhatNoLongerFollows();
    spoken_ = Capitalized(SpokenField(PaceField::Distance, distance, miles_));
}

void PaceSheet::setMiles(bool miles) {
    begin();
    if (miles == miles_) {
        return;
    }
    const double k = miles ? 1 / kKmPerMile : kKmPerMile; // new units per old unit
    for (const PaceField f : {PaceField::Distance, PaceField::Pace, PaceField::Speed}) {
        Field& field = at(f);
        const std::optional<double> v = field.exact ? field.exact : ParseField(f, field.text);
        if (Trimmed(field.text).empty() || !v || !(*v > 0) || !std::isfinite(*v)) {
            continue; // nothing to convert: it stays as typed
        }
        double converted = f == PaceField::Pace ? *v / k : *v * k;
        if (!std::isfinite(converted) || converted > 1e15) {
            continue; // far outside any range; Solve says so
        }
        if (InRange(f, *v, miles_)) {
            // A value typed at its range's end, within its last digit: it stays in range.
            const Range r = RangeOf(f, miles);
            converted = std::clamp(converted, r.low, r.high);
        }
        field.exact = converted;
        field.text = FormatField(f, converted);
        spoken_ += spoken_.empty() ? "" : ", ";
        spoken_ += SpokenField(f, converted, miles);
    }
    miles_ = miles;
    message_.clear();
    spoken_ = Capitalized(spoken_);
}

PaceInput PaceSheet::userInput() const {
    PaceInput in;
    unsigned latest = 0;
    for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
        const Field& f = fields_[i];
        if (f.source != Source::User) {
            continue; // computed values are computed again
        }
        in.text(static_cast<PaceField>(i)) = f.text;
        in.exact[i] = f.exact;
        if (i != index(PaceField::Distance) && f.stamp > latest) {
            latest = f.stamp;
            in.setLast = static_cast<PaceField>(i);
        }
    }
    in.miles = miles_;
    return in;
}

void PaceSheet::refuse(PaceRefusal r) {
    refused_ = r.field;
    message_ = r.line;
    spoken_ = std::move(r.line);
}

bool PaceSheet::solve() {
    begin();
    std::variant<PaceSolution, PaceRefusal> solved = SolvePace(userInput());
    if (PaceRefusal* bad = std::get_if<PaceRefusal>(&solved)) {
        refuse(std::move(*bad));
        return false;
    }
    PaceSolution& s = std::get<PaceSolution>(solved);
    for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
        const auto f = static_cast<PaceField>(i);
        Field& field = fields_[i];
        field.exact = ValueOf(s, f);
        field.text = FormatField(f, *field.exact);
        if (s.computed[i]) {
            field.source = Source::Solved;
            field.stamp = 0;
        }
    }
    const double km = miles_ ? s.distance * kKmPerMile : s.distance;
    predictions_ = RacePredictions(km, s.seconds);
    message_.clear();
    spoken_ = SpokenSolution(s, miles_, predictions_);
    return true;
}

std::optional<double> PaceSheet::paceMinutes() {
    begin();
    PaceInput in;
    in.pace = text(PaceField::Pace);
    in.speed = text(PaceField::Speed);
    in.exact[index(PaceField::Pace)] = at(PaceField::Pace).exact;
    in.exact[index(PaceField::Speed)] = at(PaceField::Speed).exact;
    in.miles = miles_;
    std::variant<double, PaceRefusal> pace = PaceOf(in);
    if (PaceRefusal* bad = std::get_if<PaceRefusal>(&pace)) {
        refuse(std::move(*bad));
        return std::nullopt;
    }
    return std::get<double>(pace) / 60;
}

} // namespace zuk
