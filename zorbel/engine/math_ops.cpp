// Arithmetic, the function keys, the statistics, and the checked mathematics calls they use.
#include "zorbel/engine/calc.h"

#include "zorbel/engine/messages.h"

#include <cmath>
#include <limits>
#include <optional>

namespace zorbel {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHuge = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;
// Largest exponents of pow and exp whose results stay normal doubles.
constexpr double kPowLimit = 709.78125;
constexpr double kExpHigh = 709.7822265625;
constexpr double kExpLow = -708.39599609375;
constexpr double kTrigLimit = 9007199254740992.0; // 2^53: beyond it no digit of the angle is left
} // namespace

// ---- checked mathematics calls ----
// This machine's library reports nothing, so each call tests the conditions under which a
// reporting library would have called the hook, and calls it once.

double TCalc::Fail(MathErrorKind kind, const char* name, double x, double y, double retval) {
    exception e{kind, name, x, y, retval};
    matherr(&e);
    return e.retval;
}

std::optional<double> TCalc::PowFailure(double x, double y, const char* name) {
    if ((x == 0.0 && y <= 0.0) || (x < 0.0 && y != std::floor(y))) {
        return Fail(MathDomain, name, x, y, kNaN);
    }
    // 0 to a positive power is an exact 0, not an underflow.
    if (x != 0.0) {
        double t = y * std::log(std::fabs(x));
        if (t >= kPowLimit) {
            return Fail(MathOverflow, name, x, y, kHuge);
        }
        if (t <= -kPowLimit) {
            return Fail(MathUnderflow, name, x, y, 0.0);
        }
    }
    return std::nullopt;
}

double TCalc::Pow(double x, double y, const char* name) {
    if (const std::optional<double> failed = PowFailure(x, y, name)) {
        return *failed;
    }
    return std::pow(x, y);
}

double TCalc::Square(const char* name, double x) {
    if (const std::optional<double> failed = PowFailure(x, 2.0, name)) {
        return *failed;
    }
    // The correctly rounded product in every build: the library's pow(x, 2.0) is one unit in the
    // last place off for some x (3276700000), and a compiler puts x * x for it in some builds only.
    return x * x;
}

double TCalc::Exp(const char* name, double x) {
    if (x >= kExpHigh) {
        return Fail(MathOverflow, name, x, 0.0, kHuge);
    }
    if (x <= kExpLow) {
        return Fail(MathUnderflow, name, x, 0.0, 0.0);
    }
    return std::exp(x);
}

double TCalc::Logarithm(const char* name, double x, double (*f)(double)) {
    if (x == 0.0) {
        return Fail(MathSingularity, name, x, 0.0, -kHuge);
    }
    if (x < 0.0) {
        return Fail(MathDomain, name, x, 0.0, kNaN);
    }
    return f(x);
}

double TCalc::Sqrt(const char* name, double x) {
    if (x < 0.0) {
        return Fail(MathDomain, name, x, 0.0, kNaN);
    }
    return std::sqrt(x);
}

double TCalc::Arc(const char* name, double x, double (*f)(double)) {
    if (x > 1.0 || x < -1.0) {
        return Fail(MathDomain, name, x, 0.0, kNaN);
    }
    return f(x);
}

double TCalc::Trig(const char* name, double x, double (*f)(double)) {
    if (std::fabs(x) >= kTrigLimit) {
        return Fail(MathTotalLoss, name, x, 0.0, 0.0);
    }
    return f(x);
}

// ---- arithmetic ----

void TCalc::AddKey() {
    if (Max2Chk() == -1) {
        Error(msg::kOperandOutOfRange);
        return;
    }
    At(1) = At(1) + At(0);
    RemoveAtView();
}

void TCalc::SubtractKey() {
    // No range test on the operands; only a difference beyond the double range is refused.
    double difference = At(1) - At(0);
    if (!std::isfinite(difference)) {
        Error(msg::kResultOverflows);
        return;
    }
    At(1) = difference;
    RemoveAtView();
}

void TCalc::MultiplyKey() {
    double T = At(0);
    double U = At(1);
    if (T == 0.0 || U == 0.0) {
        At(1) = 0.0;
        RemoveAtView();
        return;
    }
    // Refuses every product beyond the range without forming it.
    if (T > MAXE / std::fabs(U) || U > MAXE / std::fabs(T) || T < MINE / std::fabs(U) ||
        U < MINE / std::fabs(T)) {
        Error(msg::kOperandOutOfRange);
        return;
    }
    double V = U * T;
    if (V > MAXE || V < MINE) {
        Error(msg::kResultOverflows);
        return;
    }
    At(1) = V;
    RemoveAtView();
}

void TCalc::DivideKey() {
    if (At(0) == 0.0) {
        Error(msg::kDivideByZero);
        return;
    }
    if (Max2Chk() == -1) {
        Error(msg::kOperandOutOfRange);
        return;
    }
    if (std::fabs(At(0)) < 1e-11) {
        Error(msg::kDivisorSmall);
        return;
    }
    double R = At(1) / At(0);
    if (R > MAXE || R < MINE) {
        Error(msg::kQuotientOutOfRange);
        return;
    }
    At(1) = R;
    RemoveAtView();
}

// ---- function keys ----

void TCalc::UnaryKey(const UnaryFunction& f) {
    double x = At(0);
    if (f.refuses != nullptr && f.refuses(x)) {
        Error(f.refusal);
        return;
    }
    dSave = x;
    At(0) = f.compute(*this, f.name, x);
    if (MEflag != 1 && MaxChk() == -1) {
        Error(f.rangeText);
        At(0) = dSave;
        return;
    }
    if (MEflag == 1) {
        At(0) = dSave;
    }
}

void TCalc::ModKey() {
    // This machine's fmod gives NaN for a divisor of 0; the calculator has always given 0.
    double remainder = At(0) == 0.0 ? 0.0 : std::fmod(At(1), At(0));
    if (MaxChk() == -1) {
        Error(msg::kOutOfRangeDot);
        return;
    }
    At(1) = remainder;
    RemoveAtView();
}

void TCalc::PowerKey() {
    double R = Pow(At(1), At(0));
    if (MEflag != 1 && !(R >= MINE && R <= MAXE)) {
        Error(msg::kOutOfRangeDot);
        return;
    }
    if (MEflag == 1) {
        return;
    }
    At(1) = R;
    RemoveAtView();
}

void TCalc::PiKey() {
    ClampViewForInsert();
    InsertAtView();
    At(0) = kPi;
}

// ---- statistics ----

void TCalc::SumKey(bool mean) {
    const char* overflowText = mean ? msg::kMeanOverflow : msg::kSumOverflow;
    ClampViewForInsert();
    int n = Below();
    InsertAtView();
    // The running total lives in the new stack #0.
    double& total = At(0);
    total = 0.0;
    int k = 0;
    for (int j = n - 1; j >= 0; --j) {
        if (!(total > MINE && total < MAXE)) {
            Error(overflowText);
            RemoveAtView();
            return;
        }
        total = ds[j] + total;
        ++k;
    }
    if (!std::isfinite(total)) {
        Error(overflowText);
        RemoveAtView();
        return;
    }
    if (mean && k != 0) {
        total = total / k;
    }
}

void TCalc::StdevKey() {
    int n = Below();
    InsertAtView();
    At(0) = 0.0;

    double R = 0.0;
    int k = 0;
    for (int j = n - 1; j >= 0; --j) {
        R = ds[j] + R;
        ++k;
    }
    if (!(R >= MINE && R <= MAXE)) {
        Error(msg::kStdevSumRange);
        RemoveAtView();
        return;
    }
    R = R / k;

    double T = 0.0;
    for (int j = n - 1; j >= 0; --j) {
        double x = ds[j];
        if (!(x > MINE && x < MAXE && T > MINE && T < MAXE)) {
            Error(msg::kStdevInternal);
            RemoveAtView();
            return;
        }
        double U = x - R;
        T = Square("pow", U) + T;
    }
    // The square of the bottom entry has no later test of its own.
    if (!(T > MINE && T < MAXE)) {
        Error(msg::kStdevInternal);
        RemoveAtView();
        return;
    }
    T = T / (k - 1);
    At(0) = std::sqrt(T);
}

} // namespace zorbel
