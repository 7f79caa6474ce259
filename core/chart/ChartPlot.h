#pragma once

#include "core/chart/ChartHash.h"

// The plot rectangle of a chart in device pixels, y growing downward.
struct ChartPlot {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    double maxX() const { return x + w; }
    double maxY() const { return y + h; }

    bool operator==(const ChartPlot&) const = default;
};

// A point in device pixels.
struct ChartPoint {
    double x = 0;
    double y = 0;

    bool operator==(const ChartPoint&) const = default;
};

template <>
struct std::hash<ChartPlot> {
    std::size_t operator()(const ChartPlot& plot) const {
        std::size_t seed = 0;
        chartHashCombine(seed, plot.x);
        chartHashCombine(seed, plot.y);
        chartHashCombine(seed, plot.w);
        chartHashCombine(seed, plot.h);
        return seed;
    }
};
