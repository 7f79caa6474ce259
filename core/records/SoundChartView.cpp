/*
 * Maps a frame's points to seconds and back under a shown window and value range. Timed points use
 * their records' offsets, searched by bisection, while evenly spaced ones multiply or divide by
 * the interval. The visible range, nearest point and automatic value range build on these lookups,
 * and geometry combines span, window and range into drawing coordinates. The view keeps a pointer
 * to its frame, so the frame must outlive it.
 */
#include "core/records/SoundChartView.h"

#include "common/Trap.h"
#include "core/chart/ChartRange.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double autoMinimumSpan = 10;
constexpr double autoPadFraction = 0.08;
// The range given when rangeOf yields none.
constexpr ValueRange emptyValueRange{30, 130};

// An index from a time: the value must be finite (an interval of 0 with an
// evenly spaced chart is a caller's fault) and is held to 0...count.
std::size_t clampedIndex(double value, std::size_t count) {
    ZVR_REQUIRE(std::isfinite(value), "a chart index must come from a finite time");
    if (value <= 0) return 0;
    if (value >= static_cast<double>(count)) return count;
    return static_cast<std::size_t>(value);
}

}  // namespace

SoundChartView::SoundChartView(const SoundChartModel& frame, ChartPoints points)
    : SoundChartView(frame, points, frame.window, frame.valueOverride) {}

SoundChartView::SoundChartView(const SoundChartModel& frame, ChartPoints points, TimeWindow shownWindow,
                               std::optional<ValueRange> shownOverride, const ChartPointIndex* levels)
    : window(shownWindow),
      valueOverride(shownOverride),
      model_(&frame),
      points_(points),
      levels_(levels && levels->count() == points.count() ? levels : nullptr) {}

double SoundChartView::secondsAt(std::size_t index) const {
    if (model_->timed) {
        ZVR_REQUIRE(index < count(), "chart index outside the points");
        return points_.offset(index);
    }
    // Any index is accepted here, e.g. index 5 at 2 s is 10 s.
    return static_cast<double>(index) * model_->intervalSec;
}

double SoundChartView::span() const {
    const std::size_t n = count();
    if (n == 0) return 0;
    double seconds = secondsAt(n - 1);
    // A negative last offset gives a span of 0.
    return seconds < 0 ? 0 : seconds;
}

std::optional<double> SoundChartView::dateAt(std::size_t index) const {
    if (!model_->start) return std::nullopt;
    return *model_->start + secondsAt(index);
}

std::size_t SoundChartView::lowerBoundIndex(double t) const {
    if (model_->timed) {
        // Finds the first point whose offset is at least t, or count when none is.
        std::size_t lo = 0, hi = count();
        while (lo < hi) {
            std::size_t mid = (lo + hi) / 2;
            if (t > points_.offset(mid)) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    }
    // E.g. t = 3.1 s at 1 s gives index 4.
    return clampedIndex(std::ceil(t / model_->intervalSec), count());
}

std::pair<std::size_t, std::size_t> SoundChartView::visibleRange(const TimeWindow& shown) const {
    const std::size_t n = count();
    if (n < 2) return {0, 0};
    std::size_t a = 0, b = 0;
    if (model_->timed) {
        double total = std::max(0.0, secondsAt(n - 1));
        double t0 = shown.lo * total, t1 = shown.hi * total;
        a = lowerBoundIndex(t0);
        b = lowerBoundIndex(t1);
        // When the lower bound lies past t0, steps back one point so that the range starts at or
        // before t0.
        if (a > 0 && secondsAt(std::min(a, n - 1)) > t0) --a;
    } else {
        a = clampedIndex(std::floor(shown.lo * static_cast<double>(n - 1)), n);
        b = clampedIndex(std::ceil(shown.hi * static_cast<double>(n - 1)), n);
    }
    // At least two points result, with first ≤ n − 2 and last > first, e.g. n = 5 and a = b = 4
    // give {3, 4}.
    std::size_t first = std::min(a, n - 2);
    std::size_t last = std::max(std::min(b, n - 1), first + 1);
    return {first, last};
}

std::optional<std::size_t> SoundChartView::nearestIndex(double t) const {
    const std::size_t n = count();
    if (n == 0) return std::nullopt;
    if (model_->timed) {
        std::size_t i = lowerBoundIndex(t);
        if (i >= n) return n - 1;
        if (i == 0) return 0;
        // A tie goes to the earlier point.
        return points_.offset(i) - t >= t - points_.offset(i - 1) ? i - 1 : i;
    }
    const double interval = model_->intervalSec;
    if (interval <= 0) return std::nullopt;
    double k = std::round(t / interval);
    ZVR_REQUIRE(std::isfinite(k), "a chart index must come from a finite time");
    if (k <= 0) return 0;
    if (k >= static_cast<double>(n - 1)) return n - 1;
    return static_cast<std::size_t>(k);
}

ValueRange SoundChartView::autoValueRange() const {
    auto [first, last] = visibleRange();
    // last is inclusive, so end is one past it, held to the count.
    const std::size_t end = std::min(last + 1, count());
    first = std::min(first, end);
    ChartPointIndex::Extremes extremes;
    // Both paths give the finite extremes of points first ..< end.
    if (levels_) {
        extremes = levels_->numberExtremes(points_, first, end);
    } else {
        for (std::size_t i = first; i < end; ++i)
            if (const auto& level = points_.level(i)) extremes.take(*level);
    }
    return ChartRange::rangeOf(extremes.lowest, extremes.highest, autoMinimumSpan, autoPadFraction)
        .value_or(emptyValueRange);
}

ChartGeometry SoundChartView::geometry(double x, double y, double width, double height) const {
    return ChartGeometry(ChartPlot{x, y, width, height}, span(), window,
                         valueOverride ? *valueOverride : autoValueRange(), std::nullopt);
}

// A copy of the frame carrying this view's window and override in place of its own.
SoundChartModel SoundChartView::shownFrame() const {
    SoundChartModel frame = *model_;
    frame.window = window;
    frame.valueOverride = valueOverride;
    return frame;
}
