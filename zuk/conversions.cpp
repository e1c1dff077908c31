#include "zuk/conversions.h"

#include "zuk/zuk.h"

namespace zuk {

namespace {

constexpr Factor same{Apply::Unchanged, 1};
constexpr Factor by60{Apply::DivideBy60, 60};
constexpr Factor X(double v) {
    return {Apply::Multiply, v};
}

// clang-format off

// Kilometers, Meters, Miles, Feet, Yards, Inches
constexpr Factor kDistanceFactors[] = {
    same,          X(1000),      X(0.6213712), X(3280.839895), X(1093.6132983),   X(39370.0787402),
    X(0.001),      same,         X(0.0006214), X(3.2808399),   X(1.0936133),      X(39.3700787),
    X(1.609344),   X(1609.344),  same,         X(5280),        X(1760),           X(63360),
    X(0.0003048),  X(0.3048),    X(0.0001894), same,           X(0.333333333333), X(12),
    X(0.0009144),  X(0.9144),    X(0.0005682), X(3),           same,              X(36),
    X(0.0000254),  X(0.0254),    X(0.0000158), X(0.0833333333), X(0.0277778),     same,
};

// Gram, Kilogram, Ounce, Pound
constexpr Factor kWeightFactors[] = {
    same,          X(0.001),     X(0.035274),    X(0.0022046),
    X(1000),       same,         X(35.2739619),  X(2.2046226),
    X(28.3495231), X(0.0283495), same,           X(0.0625),
    X(453.59237),  X(0.4535924), X(16),          same,
};

// Minutes per Km, Seconds per Km, Minutes per Mile, Seconds per Mile. The quotients are the
// double values of 1.609344 / 60 and 0.6213712 / 60, written out.
constexpr Factor kSpeedFactors[] = {
    same,                     X(60),          X(1.609344),             X(96.56064),
    by60,                     same,           X(0.026822400000000003), X(1.609344),
    X(0.6213712),             X(37.282272),   same,                    X(60),
    X(0.010356186666666666),  X(0.6213712),   by60,                    same,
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

bool InRange(unsigned id, int first, int last) {
    return id >= static_cast<unsigned>(first) && id <= static_cast<unsigned>(last);
}

void EndDialog(ZukState& s, platform::Window& hDlg) {
    s.GhInst->endDialog(hDlg, 1);
}

bool ConversionProc(const Conversion& c, UnitChoice& choice, ZukState& s, platform::Window& hDlg,
                    unsigned message, unsigned wParam) {
    if (message == WM_INITDIALOG) {
        return true;
    }
    if (message == WM_COMMAND) {
        if (InRange(wParam, c.firstSource, c.lastSource)) {
            hDlg.checkRadioButton(c.firstSource, c.lastSource, static_cast<int>(wParam));
            choice.from = static_cast<std::int16_t>(wParam);
            return false;
        }
        if (InRange(wParam, c.firstTarget, c.lastTarget)) {
            hDlg.checkRadioButton(c.firstTarget, c.lastTarget, static_cast<int>(wParam));
            choice.to = static_cast<std::int16_t>(wParam);
            return false;
        }
        if (wParam == static_cast<unsigned>(c.cancel)) {
            // No hidden choice may carry over to the next opening.
            choice = {};
            EndDialog(s, hDlg);
            return true;
        }
    }
    if (InRange(static_cast<unsigned>(choice.from), c.firstSource, c.lastSource) &&
        InRange(static_cast<unsigned>(choice.to), c.firstTarget, c.lastTarget)) {
        s.Gval = ApplyFactor(c.factor(choice.from, choice.to), s.Gval);
        choice = {};
        EndDialog(s, hDlg);
        return true;
    }
    return false;
}

} // namespace

bool DISTANCEPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam) {
    return ConversionProc(kDistance, s.distance, s, hDlg, message, wParam);
}

bool WEIGHTPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam) {
    return ConversionProc(kWeight, s.weight, s, hDlg, message, wParam);
}

bool SPEEDPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam) {
    return ConversionProc(kSpeed, s.speed, s, hDlg, message, wParam);
}

} // namespace zuk
