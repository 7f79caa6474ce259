#pragma once

#include "core/records/LevelPyramid.h"
#include "core/records/SoundChartModel.h"

#include <cstddef>
#include <optional>
#include <utility>

// A chart as one window shows it: a model's points, read in place, under a
// time window and value override of the view's own, and optionally the
// model's level pyramid to find extremes without a pass over the points.
// It costs what its few fields cost to copy; the model and the pyramid must
// outlive it, and the model's points must not change while it is in use.
class SoundChartView {
public:
    // The model under its own window and override.
    SoundChartView(const SoundChartModel& model);  // NOLINT(google-explicit-constructor): a model is its own view
    // A pyramid made from other levels than the model's (another count) is
    // not used.
    SoundChartView(const SoundChartModel& model, TimeWindow shownWindow, std::optional<ValueRange> shownOverride,
                   const LevelPyramid* levels = nullptr);

    // As the model's own fields, but the view's.
    TimeWindow window;
    std::optional<ValueRange> valueOverride;

    const SoundChartModel& model() const { return *model_; }
    // The pyramid of the model's levels, or null.
    const LevelPyramid* levels() const { return levels_; }

    // The model's points, read where the model reads them.
    ChartPoints points() const { return model_->points(); }
    std::size_t count() const { return model_->count(); }
    bool canPlot() const { return model_->canPlot(); }
    double secondsAt(std::size_t index) const { return model_->secondsAt(index); }
    std::optional<std::size_t> nearestIndex(double t) const { return model_->nearestIndex(t); }

    // As SoundChartModel's, under this view's window and override.
    std::pair<std::size_t, std::size_t> visibleRange() const;
    ValueRange autoValueRange() const;
    ChartGeometry geometry(double x, double y, double width, double height) const;

    // A model of its own holding a copy of the same points under this view's
    // window and override, for a document that outlives the view.
    SoundChartModel copy() const;

private:
    const SoundChartModel* model_;
    const LevelPyramid* levels_;
};

// The pyramid of a model's levels and positions as they stand.
LevelPyramid levelPyramid(const SoundChartModel& model);
