#pragma once

#include "core/chart/TimeWindow.h"
#include "core/chart/ValueRange.h"
#include "localtime/TimeZone.h"

#include <optional>
#include <string>

struct SoundDataset;

// The frame of one level-versus-time chart, without its points: the first
// point's instant and zone for the labels, the spacing, the unit, the visible
// window and an optional fixed value range. Its points are records handed
// to the view (SoundChartView) where it is made, so the frame is a plain
// value that copies and moves as it stands.
struct SoundChartModel {
    std::optional<double> start;
    double intervalSec = 1.0;
    TimeZone timeZone;
    std::string unit = "dBA";
    TimeWindow window = TimeWindow::full;
    std::optional<ValueRange> valueOverride;
    // The points lie at their records' times; else evenly spaced by intervalSec.
    bool timed = false;

    SoundChartModel();

    // The frame of the dataset's records.
    static SoundChartModel fromDataset(const SoundDataset& dataset);
    // The frame of a live log's records, timed.
    static SoundChartModel live(double intervalSec, std::string unit, TimeZone zone);

    // Points further apart than this are not joined; absent when evenly spaced.
    std::optional<double> gapThreshold() const;
};
