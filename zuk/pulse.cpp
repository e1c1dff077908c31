#include "zuk/number_text.h"
#include "zuk/zones.h"
#include "zuk/zuk.h"

#include "platform/translation.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace zuk {

namespace {

using namespace res::pulse;

constexpr double kLowIntensity = 0.6;
constexpr double kHighIntensity = 0.7;
constexpr int kPeriodsPerMinute = 6; // ten-second periods

// A field's number, read from its first 19 characters.
std::optional<double> ReadField(platform::Window& hDlg, int id) {
    std::string szBfrAD = hDlg.text(id);
    if (szBfrAD.size() > kMaxDisplay) {
        szBfrAD.resize(kMaxDisplay);
    }
    double v = 0;
    if (!ScanNumber(szBfrAD, v)) {
        return std::nullopt;
    }
    return v;
}

// The rate cut toward zero, when it is finite and fits a 32-bit signed integer.
std::optional<int> WholeRate(double rate) {
    if (!std::isfinite(rate)) {
        return std::nullopt;
    }
    const double t = std::trunc(rate);
    if (t < -2147483648.0 || t > 2147483647.0) {
        return std::nullopt;
    }
    return static_cast<int>(t);
}

// As described the dialog only beeps and selects; a screen reader is also told why, by the
// field's label: "Age: not a number".
void Refuse(ZukState& s, platform::Window& hDlg, platform::ControlId field, std::string_view why) {
    RefuseField(s, hDlg, field);
    hDlg.announce(platform::translateFilled(
        "%1: %2", {hDlg.text(field == kAge ? kAgeLabel : kRestLabel), platform::translate(why)}));
}

bool OnOk(ZukState& s, platform::Window& hDlg) {
    platform::Platform& p = *s.GhInst;
    const std::optional<double> age = ReadField(hDlg, kAge);
    const std::optional<double> restRate = ReadField(hDlg, kRest);
    if (!age || !restRate) {
        Refuse(s, hDlg, age ? kRest : kAge, platform::translatable("not a number"));
        return true;
    }
    const double maxRate = kMaxRateAtBirth - *age;
    const double reserve = maxRate - *restRate;
    const double res60 = reserve * kLowIntensity;
    const double res70 = reserve * kHighIntensity;
    const double target60 = res60 + *restRate;
    const double target70 = res70 + *restRate;
    const std::optional<int> low = WholeRate(target60);
    const std::optional<int> high = WholeRate(target70);
    if (!low || !high) {
        // The larger of the two numbers is the one that took the rate out of range.
        Refuse(s, hDlg, std::abs(*age) >= std::abs(*restRate) ? kAge : kRest,
               platform::translatable("out of range"));
        return true;
    }
    const std::string result = platform::translateFilled(
        "%1 to %2 beats per minute (%3 to %4 per 10 seconds).",
        {std::to_string(*low), std::to_string(*high), std::to_string(*low / kPeriodsPerMinute),
         std::to_string(*high / kPeriodsPerMinute)});
    p.messageBox(&hDlg, result, platform::translatable("Target Heart Rate:"));
    p.endDialog(hDlg, 1);
    return true;
}

} // namespace

void RefuseField(ZukState& s, platform::Window& hDlg, platform::ControlId id) {
    s.GhInst->beep();
    hDlg.focusControl(id);
    hDlg.selectText(id);
}

void SetChanged(platform::Window& hDlg, platform::ControlId id, const std::string& text) {
    if (hDlg.text(id) != text) {
        hDlg.setText(id, text);
    }
}

bool PULSEPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam) {
    if (message == WM_INITDIALOG) {
        return true;
    }
    if (message != WM_COMMAND) {
        return false;
    }
    switch (wParam) {
    case kOk:
        return OnOk(s, hDlg);
    case kCancel:
        s.GhInst->endDialog(hDlg, 1);
        return true;
    default:
        return false;
    }
}

} // namespace zuk
