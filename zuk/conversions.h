// The unit-conversion dialogs' tables: which ids form each column and the factor of every pair.
#pragma once

#include <cstdint>
#include <span>

namespace zuk {

enum class Apply : std::uint8_t {
    Unchanged,  // the same unit on both sides
    Multiply,   // Gval *= value
    DivideBy60, // Gval /= 60
};

struct Factor {
    Apply apply;
    double value;
};

struct Conversion {
    int firstSource, lastSource; // left column, in unit order
    int firstTarget, lastTarget; // right column, in the same unit order
    int cancel;
    std::span<const Factor> factors; // row: source unit, column: target unit
    int units;

    const Factor& factor(int source, int target) const {
        const int index = (source - firstSource) * units + (target - firstTarget);
        return factors[static_cast<std::size_t>(index)];
    }
};

extern const Conversion kDistance;
extern const Conversion kWeight;
extern const Conversion kSpeed;

// Gval converted by one pair's entry.
double ApplyFactor(const Factor& f, double gval);

} // namespace zuk
