#pragma once

#include "core/chart/ChartGeometry.h"
#include "core/chart/TimeWindow.h"
#include "core/chart/ValueRange.h"
#include "core/records/ChartPoints.h"
#include "localtime/TimeZone.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SoundDataset;

// The data behind one level-versus-time chart, without drawing: the levels
// with their gaps, where each point lies on the time axis, the first
// point's instant and zone for the labels, the unit, the visible window and
// an optional fixed value range. It never drops points. Its points are its
// own arrays, or a dataset's records read in place.
struct SoundChartModel {
    std::vector<std::optional<double>> values;  // dB; absent = a gap
    // Seconds of each point after start, never decreasing; absent = evenly
    // spaced by intervalSec. When present it holds one entry per value.
    std::optional<std::vector<double>> offsets;
    std::optional<double> start;
    double intervalSec = 1.0;
    TimeZone timeZone;
    std::string unit = "dBA";
    TimeWindow window = TimeWindow::full;
    std::optional<ValueRange> valueOverride;

    SoundChartModel();

    // Of the dataset's points, copied into the model's own arrays.
    static SoundChartModel fromDataset(const SoundDataset& dataset);
    // The same model, but reading the points in place from the dataset's
    // records, which must outlive it; values and offsets stay empty. A copy
    // reads the same records.
    static SoundChartModel overRecords(const SoundDataset& dataset);
    static SoundChartModel live(double intervalSec, std::string unit, TimeZone zone);

    // Adds a point at instant t, never before the last one.
    void append(std::optional<double> level, double t);

    // A model over records reads these from now on: a copy of the ones read
    // so far, as an owner that copies or moves its dataset gives its copy of
    // the model. A model of its own points stays as it is.
    void readRecordsOf(const std::vector<SoundRecord>& copied);
    bool readsRecords() const { return records_ != nullptr; }
    // Copies the points it reads in place into its own arrays.
    void ownPoints();

    ChartPoints points() const;
    std::size_t count() const;
    bool hasOffsets() const { return records_ ? recordsTimed_ : offsets.has_value(); }
    bool canPlot() const { return count() >= 2; }
    // With offsets, an index outside them is a programming error.
    double secondsAt(std::size_t index) const;
    // The level at an index below count(); absent for a gap.
    const std::optional<double>& levelAt(std::size_t index) const { return points().level(index); }
    double span() const;
    // Points further apart than this are not joined; absent when evenly spaced.
    std::optional<double> gapThreshold() const;
    std::optional<double> dateAt(std::size_t index) const;
    // The first index whose position is at or after t.
    std::size_t lowerBoundIndex(double t) const;
    // The inclusive index range to draw or summarise for the window: at least
    // two points, the last point before the window start and the first at or
    // after its end; (0, 0) below two points.
    std::pair<std::size_t, std::size_t> visibleRange() const;
    // The same for another window than the model's own.
    std::pair<std::size_t, std::size_t> visibleRange(const TimeWindow& shown) const;
    // The earlier point on a tie with offsets, the later when evenly spaced.
    std::optional<std::size_t> nearestIndex(double t) const;
    // SoundChartView's, of the model under its own window and override.
    ValueRange autoValueRange() const;
    ChartGeometry geometry(double x, double y, double width, double height) const;

private:
    const std::vector<SoundRecord>* records_ = nullptr;
    bool recordsTimed_ = false;  // offsets from the records' times, else evenly spaced
};
