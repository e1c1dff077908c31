#include "zuk/conversions.h"

#include "zuk/zuk.h"

namespace zuk {

namespace {

constexpr Factor same{Apply::Unchanged, 1};
constexpr Factor by60{Apply::DivideBy60, 60};
constexpr Factor x(double v) {
    return {Apply::Multiply, v};
}

// clang-format off

// Kilometers, Meters, Miles, Feet, Yards, Inches
constexpr Factor kDistanceFactors[] = {
    same,          x(1000),      x(0.6213712), x(3280.839895), x(1093.6132983),   x(39370.0787402),
    x(0.001),      same,         x(0.0006214), x(3.2808399),   x(1.0936133),      x(39.3700787),
    x(1.609344),   x(1609.344),  same,         x(5280),        x(1760),           x(63360),
    x(0.0003048),  x(0.3048),    x(0.0001894), same,           x(0.333333333333), x(12),
    x(0.0009144),  x(0.9144),    x(0.0005682), x(3),           same,              x(36),
    x(0.0000254),  x(0.0254),    x(0.0000158), x(0.0833333333), x(0.0277778),     same,
};

// Gram, Kilogram, Ounce, Pound
constexpr Factor kWeightFactors[] = {
    same,          x(0.001),     x(0.035274),    x(0.0022046),
    x(1000),       same,         x(35.2739619),  x(2.2046226),
    x(28.3495231), x(0.0283495), same,           x(0.0625),
    x(453.59237),  x(0.4535924), x(16),          same,
};

// Minutes per Km, Seconds per Km, Minutes per Mile, Seconds per Mile. The quotients are the
// double values of 1.609344 / 60 and 0.6213712 / 60, written out.
constexpr Factor kSpeedFactors[] = {
    same,                     x(60),          x(1.609344),             x(96.56064),
    by60,                     same,           x(0.026822400000000003), x(1.609344),
    x(0.6213712),             x(37.282272),   same,                    x(60),
    x(0.010356186666666666),  x(0.6213712),   by60,                    same,
};

// clang-format on

} // namespace

namespace d = res::distance;
namespace w = res::weight;
namespace s = res::speed;

const Conversion kDistance = {
    d::kFromKilometers, d::kFromInches, d::kToKilometers, d::kToInches, d::kCancel, kDistanceFactors, 6};
const Conversion kWeight = {w::kFromGram, w::kFromPound,  w::kToGram, w::kToPound,
                            w::kCancel,   kWeightFactors, 4};
const Conversion kSpeed = {
    s::kFromMinPerKm, s::kFromSecPerMile, s::kToMinPerKm, s::kToSecPerMile, s::kCancel, kSpeedFactors, 4};

double ApplyFactor(const Factor& f, double gval) {
    switch (f.apply) {
    case Apply::Multiply:
        return gval * f.value;
    case Apply::DivideBy60:
        return gval / 60;
    case Apply::Unchanged:
        break;
    }
    return gval;
}

namespace {

bool inRange(unsigned id, int first, int last) {
    return id >= static_cast<unsigned>(first) && id <= static_cast<unsigned>(last);
}

void endDialog(ZukState& s, platform::Window& hDlg) {
    s.GhInst->endDialog(hDlg, 1);
}

bool conversionProc(const Conversion& c, UnitChoice& choice, ZukState& s, platform::Window& hDlg,
                    unsigned message, unsigned wParam) {
    if (message == WM_INITDIALOG) {
        return true;
    }
    if (message == WM_COMMAND) {
        if (inRange(wParam, c.firstSource, c.lastSource)) {
            hDlg.checkRadioButton(c.firstSource, c.lastSource, static_cast<int>(wParam));
            choice.from = static_cast<std::int16_t>(wParam);
            return false;
        }
        if (inRange(wParam, c.firstTarget, c.lastTarget)) {
            hDlg.checkRadioButton(c.firstTarget, c.lastTarget, static_cast<int>(wParam));
            choice.to = static_cast<std::int16_t>(wParam);
            return false;
        }
        if (wParam == static_cast<unsigned>(c.cancel)) {
            // No hidden choice may carry over to the next opening.
            choice = {};
            endDialog(s, hDlg);
            return true;
        }
    }
    if (inRange(static_cast<unsigned>(choice.from), c.firstSource, c.lastSource) &&
        inRange(static_cast<unsigned>(choice.to), c.firstTarget, c.lastTarget)) {
        s.Gval = ApplyFactor(c.factor(choice.from, choice.to), s.Gval);
        choice = {};
        endDialog(s, hDlg);
        return true;
    }
    return false;
}

} // namespace

bool DISTANCEPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam) {
    return conversionProc(kDistance, s.distance, s, hDlg, message, wParam);
}

bool WEIGHTPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam) {
    return conversionProc(kWeight, s.weight, s, hDlg, message, wParam);
}

bool SPEEDPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam) {
    return conversionProc(kSpeed, s.speed, s, hDlg, message, wParam);
}

} // namespace zuk
