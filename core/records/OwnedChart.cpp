#include "core/records/OwnedChart.h"

void OwnedChart::append(std::optional<double> level, double t) {
    if (!frame.start) frame.start = t;
    frame.timed = true;
    // Rounding keeps the order of times, so each point's offset from the
    // first never goes below the one before it either.
    const double floor = records.empty() ? *frame.start : records.back().time;
    records.emplace_back(t > floor ? t : floor, level);
}
