#pragma once

#include "core/chart/ChartGeometry.h"
#include "core/chart/TimeWindow.h"
#include "core/chart/ValueRange.h"
#include "core/records/ChartPointIndex.h"
#include "core/records/ChartPoints.h"
#include "core/records/SoundChartModel.h"

#include <cstddef>
#include <optional>
#include <utility>

// A chart as one window shows it: a frame and the points handed to it, read
// in place, under a time window and value override of the view's own, and
// optionally the points' index to find extremes without a pass over them.
// It never drops points. It costs what its few fields cost to copy; the
// frame, the points and the index must outlive it and not change while it is
// in use.
class SoundChartView {
public:
    // The points under the frame's own window and override.
    SoundChartView(const SoundChartModel& frame, ChartPoints points);
    // An index made from other points than these (another count) is not used.
    SoundChartView(const SoundChartModel& frame, ChartPoints points, TimeWindow shownWindow,
                   std::optional<ValueRange> shownOverride, const ChartPointIndex* levels = nullptr);

    // As the frame's own fields, but the view's.
    TimeWindow window;
    std::optional<ValueRange> valueOverride;

    const SoundChartModel& model() const { return *model_; }
    const ChartPoints& points() const { return points_; }
    // The index of the points, or null.
    const ChartPointIndex* levels() const { return levels_; }

    std::size_t count() const { return points_.count(); }
    bool hasOffsets() const { return model_->timed; }
    bool canPlot() const { return count() >= 2; }
    // Seconds of the point after the first; below count().
    double secondsAt(std::size_t index) const;
    // The level at an index below count(); absent for a gap.
    const std::optional<double>& levelAt(std::size_t index) const { return points_.level(index); }
    double span() const;
    std::optional<double> dateAt(std::size_t index) const;
    // The first index whose position is at or after t.
    std::size_t lowerBoundIndex(double t) const;
    // The inclusive index range to draw or summarise for the view's window:
    // at least two points, the last point before the window start and the
    // first at or after its end; (0, 0) below two points.
    std::pair<std::size_t, std::size_t> visibleRange() const { return visibleRange(window); }
    // The same for another window than the view's own.
    std::pair<std::size_t, std::size_t> visibleRange(const TimeWindow& shown) const;
    // The earlier point on a tie with offsets, the later when evenly spaced.
    std::optional<std::size_t> nearestIndex(double t) const;
    ValueRange autoValueRange() const;
    ChartGeometry geometry(double x, double y, double width, double height) const;

    // The frame under this view's window and override, for a document that
    // keeps a copy of the same points.
    SoundChartModel shownFrame() const;

private:
    const SoundChartModel* model_;
    ChartPoints points_;
    const ChartPointIndex* levels_;
};
