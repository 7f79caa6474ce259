#pragma once

#include "core/records/SoundChartModel.h"
#include "core/records/SoundChartView.h"
#include "core/records/SoundRecord.h"

#include <optional>
#include <vector>

// A chart with records of its own: the live log's chart, which grows a point
// at a time, or a chart made in place. Its view is made when it is drawn, so
// a copy or a move needs nothing special.
struct OwnedChart {
    SoundChartModel frame;
    std::vector<SoundRecord> records;

    // Adds a point at instant t, never before the last one: an earlier t
    // takes the last point's time. The first point gives the frame its start,
    // and the chart is timed from then on.
    void append(std::optional<double> level, double t);

    // The records under the frame's own window and override.
    SoundChartView view() const { return SoundChartView(frame, ChartPoints(records)); }
};
