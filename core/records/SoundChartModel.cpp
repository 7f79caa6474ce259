/*
 * Builds chart frames: one from a dataset, taking its start, zone and unit and either its fixed
 * interval or, for timed records, a spacing estimate; one for a live log, always timed; and the
 * gap beyond which points are not joined.
 */
#include "core/records/SoundChartModel.h"

#include "core/records/SoundDataset.h"
#include "localtime/LocalTime.h"

#include <algorithm>
#include <utility>

SoundChartModel::SoundChartModel() : timeZone(LocalTime::currentZone()) {}

SoundChartModel SoundChartModel::fromDataset(const SoundDataset& dataset) {
    SoundChartModel model;
    const std::vector<SoundRecord>& records = dataset.records;
    model.start = dataset.startTime();
    model.timeZone = dataset.timeZone();
    model.unit = dataset.unit();
    // A positive fixed interval means evenly spaced points, so the frame stays untimed.
    if (dataset.intervalSec && *dataset.intervalSec > 0) {
        model.intervalSec = *dataset.intervalSec;
        return model;
    }
    model.timed = true;
    // Timed spacing is the dataset's logging interval when known, else the mean step, e.g. ten
    // records from 0 s to 9 s give 1 s, never below a millisecond.
    if (dataset.logIntervalSec) model.intervalSec = *dataset.logIntervalSec;
    else if (records.size() < 2) model.intervalSec = 1.0;
    else
        model.intervalSec = std::max(0.001, (records.back().time - records.front().time) /
                                                static_cast<double>(records.size() - 1));
    return model;
}

SoundChartModel SoundChartModel::live(double intervalSec, std::string unit, TimeZone zone) {
    SoundChartModel model;
    model.timed = true;
    model.intervalSec = intervalSec;
    model.unit = std::move(unit);
    model.timeZone = std::move(zone);
    return model;
}

// E.g. a 2 s interval leaves points more than 3 s apart unjoined.
std::optional<double> SoundChartModel::gapThreshold() const {
    if (!timed) return std::nullopt;
    return 1.5 * intervalSec;
}
