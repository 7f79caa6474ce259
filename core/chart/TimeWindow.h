#pragma once

#include "core/chart/ChartHash.h"

// The visible part of a record as two fractions of its whole duration
// (0 = the first sample, 1 = the last). Construction stores the smaller number
// as lo and the larger as hi, and every operation builds its result that way.
// An operation whose result lies within a tiny tolerance of the whole record at
// both ends returns exactly the whole record, so that "zoomed" means what the
// user sees.
struct TimeWindow {
    double lo;
    double hi;

    constexpr TimeWindow(double a, double b) : lo(b < a ? b : a), hi(b < a ? a : b) {}

    // The whole record.
    static const TimeWindow full;
    // The narrowest window that zoom and band selection produce.
    static constexpr double minSpan = 0.00001;

    double span() const { return hi - lo; }
    bool isFull() const { return lo <= 0 && hi >= 1; }

    // Zooms by factor about an anchor given as a fraction of the visible window
    // (0 = the plot's left edge, 1 = its right edge): the point of the record
    // under the anchor stays under it, and the result stays inside 0...1.
    TimeWindow zoomed(double anchor, double factor) const;

    // Moves by delta (a fraction of the whole record, negative towards the
    // start), keeping the span and staying inside 0...1.
    TimeWindow panned(double delta) const;

    // The window between two positions given as fractions of the visible
    // window, in either order; unchanged when that would be narrower than
    // minSpan.
    TimeWindow selecting(double from, double to) const;

    bool operator==(const TimeWindow&) const = default;
};

inline constexpr TimeWindow TimeWindow::full{0, 1};

template <>
struct std::hash<TimeWindow> {
    std::size_t operator()(const TimeWindow& window) const {
        std::size_t seed = 0;
        chartHashCombine(seed, window.lo);
        chartHashCombine(seed, window.hi);
        return seed;
    }
};
