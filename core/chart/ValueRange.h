#pragma once

#include "core/chart/ChartHash.h"

// The visible span of one value axis in dB: lo at the bottom of the plot, hi
// at the top. Stored as given; nothing orders or checks the two.
struct ValueRange {
    double lo = 0;
    double hi = 0;

    // Scales both ends about the anchor value, which stays where it was; a
    // factor below 1 zooms in. The factor is held to 1e-6...1e6.
    ValueRange zoomed(double anchor, double factor) const;

    // The same centre with at least the given span; unchanged when the span is
    // already wide enough or is not a number.
    ValueRange widened(double minimumSpan) const;

    // Both ends moved outward by the given fraction of the span.
    ValueRange padded(double fraction) const;

    bool operator==(const ValueRange&) const = default;
};

template <>
struct std::hash<ValueRange> {
    std::size_t operator()(const ValueRange& range) const {
        std::size_t seed = 0;
        chartHashCombine(seed, range.lo);
        chartHashCombine(seed, range.hi);
        return seed;
    }
};
