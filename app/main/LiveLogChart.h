#pragma once

#include "core/records/ChartPointIndex.h"
#include "core/records/ChartPoints.h"
#include "core/records/SoundChartModel.h"
#include "core/records/SoundChartView.h"
#include "core/records/SoundDataset.h"

#include <cstddef>
#include <limits>
#include <vector>

// The trend panel's chart of a running live log: its frame, and the
// logger's records read in place, its segments one after another as one
// series, so that every logged sample is held once. Beside them it keeps
// what the chart derives from the records, each extended by a new record
// and never rebuilt: where each segment ends, the points it places later
// than their time (no point goes back before the one in front of it, so a
// clock set back draws as it always has), and the index of the points.
// What a paint derives from it the window keeps beside its content
// (MainView::Caches).
//
// The segments must outlive the chart and only grow at the end of the
// last one or by a new segment; the chart reads as far as its last
// extend(). A copy reads the same segments.
class LiveLogChart {
public:
    LiveLogChart(SoundChartModel frame, const std::vector<SoundDataset>& segments);

    SoundChartModel frame;

    // Takes in the records added to the segments since the last call; the
    // first one gives the frame its start.
    void extend();

    std::size_t count() const { return index_.count(); }
    // The records as the chart draws them, with the index.
    SoundChartView view() const;

private:
    ChartPoints points() const;

    const std::vector<SoundDataset>* segments_;
    std::vector<std::size_t> ends_;
    std::vector<ChartPoints::Raised> raised_;
    double latest_ = -std::numeric_limits<double>::infinity();
    ChartPointIndex index_;
};
