/*
 * Maps between record time or axis values and plot pixels. xForSeconds and secondsForX scale
 * linearly through the seconds that the window makes visible. yForValue and valueForY scale
 * through an axis's range, with larger values higher on the plot. Where both are defined, each
 * pair inverts the other.
 */
#include "core/chart/ChartGeometry.h"

ChartGeometry::ChartGeometry(ChartPlot plot, double totalSeconds, TimeWindow window,
                             std::optional<ValueRange> left, std::optional<ValueRange> right)
    : plot(plot),
      totalSeconds(totalSeconds > 0 ? totalSeconds : 0),
      window(window),
      left(left),
      right(right) {}

std::pair<double, double> ChartGeometry::visibleSeconds() const {
    return {totalSeconds * window.lo, totalSeconds * window.hi};
}

const std::optional<ValueRange>& ChartGeometry::range(ChartAxis axis) const {
    return axis == ChartAxis::right ? right : left;
}

double ChartGeometry::xForSeconds(double seconds) const {
    const auto [first, last] = visibleSeconds();
    const double visible = last - first;
    // A zero total or a zero-width window sends every time to the left edge instead of dividing by
    // zero.
    if (!(visible > 0)) return plot.x;
    // For example, take a 100-second record showing 0.5...1 on a plot at x 10 with width 200:
    // second 75 maps to 10 + 25 × 200 / 50 = 110.
    return plot.x + (seconds - first) * plot.w / visible;
}

double ChartGeometry::secondsForX(double x) const {
    const auto [first, last] = visibleSeconds();
    if (!(plot.w > 0)) return first;
    return first + (x - plot.x) * (last - first) / plot.w;
}

double ChartGeometry::fractionForX(double x) const {
    if (plot.w <= 0) return 0;
    const double f = (x - plot.x) / plot.w;
    if (f <= 0) return 0;
    if (f >= 1) return 1;
    return f;
}

std::optional<double> ChartGeometry::yForValue(double value, ChartAxis axis) const {
    const auto& r = range(axis);
    if (!r) return std::nullopt;
    const double span = r->hi - r->lo;
    if (!(span > 0)) return std::nullopt;
    // lo lands on maxY, the bottom edge, and hi lands a full plot height above it.
    return plot.maxY() - (value - r->lo) * plot.h / span;
}

std::optional<double> ChartGeometry::valueForY(double y, ChartAxis axis) const {
    const auto& r = range(axis);
    if (!r || plot.h <= 0) return std::nullopt;
    return r->lo + (plot.maxY() - y) * (r->hi - r->lo) / plot.h;
}
