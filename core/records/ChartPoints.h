#pragma once

#include "core/records/SoundRecord.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// A chart's points as they are read: each one's level (absent = a gap) and,
// for unevenly spaced points, its offset in seconds after the first point.
// They lie either in a chart's own arrays or in a record list, read in place
// there: a record's offset is its time minus the first record's, the same
// number a copy of the offsets would hold. It is a few pointers and counts,
// cheap to copy; what it reads must outlive it and not change.
class ChartPoints {
public:
    // `offsets` holds the points' positions, or is null for evenly spaced
    // points.
    ChartPoints(std::span<const std::optional<double>> levels, const std::vector<double>* offsets)
        : levels_(levels.data()),
          offsets_(offsets ? offsets->data() : nullptr),
          count_(levels.size()),
          offsetCount_(offsets ? offsets->size() : 0),
          hasOffsets_(offsets != nullptr) {}
    // The records' levels, with their times as the positions when `timed`.
    ChartPoints(std::span<const SoundRecord> records, bool timed)
        : records_(records.data()),
          origin_(records.empty() ? 0 : records.front().time),
          count_(records.size()),
          offsetCount_(timed ? records.size() : 0),
          hasOffsets_(timed) {}

    std::size_t count() const { return count_; }
    bool hasOffsets() const { return hasOffsets_; }
    // How many points have an offset; a chart's own arrays may disagree.
    std::size_t offsetCount() const { return offsetCount_; }

    const std::optional<double>& level(std::size_t index) const {
        return records_ ? records_[index].value : levels_[index];
    }
    // Only with offsets, and below offsetCount().
    double offset(std::size_t index) const { return records_ ? records_[index].time - origin_ : offsets_[index]; }

    // Where the levels and the offsets lie (null without offsets): two sets
    // of points at the same places, of the same count, are the same points.
    const void* levelsAddress() const { return records_ ? static_cast<const void*>(records_) : levels_; }
    const void* offsetsAddress() const {
        if (!hasOffsets_) return nullptr;
        return records_ ? static_cast<const void*>(records_) : offsets_;
    }

private:
    const SoundRecord* records_ = nullptr;
    const std::optional<double>* levels_ = nullptr;
    const double* offsets_ = nullptr;
    double origin_ = 0;
    std::size_t count_ = 0;
    std::size_t offsetCount_ = 0;
    bool hasOffsets_ = false;
};
