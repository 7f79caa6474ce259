#pragma once

#include "core/records/SoundRecord.h"

#include <cstddef>
#include <optional>
#include <span>

// A chart's points as they are read: a span of records, each one's level
// (absent = a gap) and its position, its time counted from an origin. They
// are read in place; what they read must outlive them and not change. A few
// words, cheap to copy.
class ChartPoints {
public:
    // Positions counted from the first record's time.
    explicit ChartPoints(std::span<const SoundRecord> records)
        : ChartPoints(records, records.empty() ? 0 : records.front().time) {}
    ChartPoints(std::span<const SoundRecord> records, double origin) : records_(records), origin_(origin) {}

    std::size_t count() const { return records_.size(); }
    // Below count().
    const std::optional<double>& level(std::size_t index) const { return records_[index].value; }
    double offset(std::size_t index) const { return records_[index].time - origin_; }

    // Where the records lie: two sets of points at the same place, of the
    // same count, are the same points.
    const SoundRecord* address() const { return records_.data(); }

private:
    std::span<const SoundRecord> records_;
    double origin_ = 0;
};
