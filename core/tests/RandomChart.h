#pragma once

#include "core/records/OwnedChart.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <random>

// A chart with levels of every kind a pass over the points meets: tenths,
// exact repeats, absent, NaN, ±inf and signed zeros; and with positions that
// jitter, repeat and pause for long, when timed.
inline OwnedChart randomChart(std::mt19937& random, std::size_t count, bool timed) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::uniform_int_distribution<int> tenths(300, 1200), kind(0, 99), jitter(0, 40);
    OwnedChart chart;
    chart.frame.timeZone = TimeZone::gmt();
    chart.frame.start = 1.78e9;
    chart.frame.intervalSec = timed ? 1.0 : 0.5;
    chart.frame.timed = timed;
    double t = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int k = kind(random);
        std::optional<double> level = tenths(random) / 10.0;
        if (k < 3) level.reset();
        else if (k == 3) level = nan;
        else if (k == 4) level = inf;
        else if (k == 5) level = -inf;
        else if (k == 6) level = -0.0;
        else if (k == 7) level = 0.0;
        else if (k < 15 && i > 0 && chart.records.back().value) level = chart.records.back().value;
        chart.records.emplace_back(t, level);
        if (k != 8) t += k == 9 ? 40 : 0.98 + jitter(random) / 1000.0;
    }
    return chart;
}
