#pragma once

#include "core/chart/ChartAxis.h"
#include "core/chart/ChartPlot.h"
#include "core/chart/TimeWindow.h"
#include "core/chart/ValueRange.h"

#include <optional>
#include <utility>

// Everything needed to map between data (seconds from the start of the
// record, dB on an axis) and device pixels for one drawn chart. No mapping
// clamps: data outside the window or range lands outside the plot.
struct ChartGeometry {
    ChartPlot plot;
    double totalSeconds;  // never negative
    TimeWindow window;
    std::optional<ValueRange> left;   // absent when the chart has no left scale
    std::optional<ValueRange> right;  // absent when the chart has no right axis

    // A total of zero or less (or not a number) is stored as 0.
    ChartGeometry(ChartPlot plot, double totalSeconds, TimeWindow window,
                  std::optional<ValueRange> left, std::optional<ValueRange> right);

    // The first and last visible second.
    std::pair<double, double> visibleSeconds() const;
    const std::optional<ValueRange>& range(ChartAxis axis) const;
    bool isEmpty() const { return !left; }

    double xForSeconds(double seconds) const;
    double secondsForX(double x) const;
    // The fraction of the plot width at x, held to 0...1.
    double fractionForX(double x) const;

    // Nothing when the axis has no range or a span that is not positive.
    std::optional<double> yForValue(double value, ChartAxis axis) const;
    // Nothing when the axis has no range or the plot has no height.
    std::optional<double> valueForY(double y, ChartAxis axis) const;

    bool operator==(const ChartGeometry&) const = default;
};
