#pragma once

#include "core/records/SoundDataset.h"
#include "core/records/SoundRecord.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

// A chart's points as they are read: records, each one's level (absent = a
// gap) and its position, its time counted from an origin. They are read in
// place; what they read must outlive them and not change. A few words,
// cheap to copy.
//
// The records are one span, or, for a live log, its segments' records read
// one after another as one series, some of whose points the chart places
// later than their own time (see Raised).
class ChartPoints {
public:
    // A point the chart places at a later time than its record's: a live
    // log's chart never lets a point go back before the one in front of it.
    struct Raised {
        std::size_t index;
        double time;
        bool operator==(const Raised&) const = default;
    };

    // Positions counted from the first record's time.
    explicit ChartPoints(std::span<const SoundRecord> records)
        : ChartPoints(records, records.empty() ? 0 : records.front().time) {}
    ChartPoints(std::span<const SoundRecord> records, double origin) : records_(records), origin_(origin) {}
    // The records of the segments one after another, as far as `ends` says:
    // `ends[k]` counts the points up to the end of segment k's, at most one
    // entry per segment and none above its records (segments that have grown
    // since are read as far as they reached). `raised` ascends by index.
    ChartPoints(std::span<const SoundDataset> segments, std::span<const std::size_t> ends,
                std::span<const Raised> raised, double origin)
        : records_(segments.empty() ? std::span<const SoundRecord>() : std::span<const SoundRecord>(segments.front().records)),
          segments_(segments),
          ends_(ends),
          raised_(raised),
          origin_(origin) {}

    std::size_t count() const { return ends_.empty() ? records_.size() : ends_.back(); }
    // Below count().
    const std::optional<double>& level(std::size_t index) const { return record(index).value; }
    double offset(std::size_t index) const {
        const double time = raised_.empty() ? record(index).time : raisedTime(index);
        return time - origin_;
    }

    // Asks for the memory of the point and the one before it (below count())
    // ahead of their reads, so that the reads of scattered points overlap
    // instead of each waiting for memory in turn.
    void prefetch(std::size_t index) const {
        __builtin_prefetch(&record(index));
        if (index > 0) __builtin_prefetch(&record(index - 1));
    }

    // Where the records lie: two sets of points at the same place, of the
    // same count, are the same points.
    const SoundRecord* address() const { return records_.data(); }

private:
    const SoundRecord& record(std::size_t index) const {
        if (ends_.empty()) return records_[index];
        std::size_t piece = 0;
        while (index >= ends_[piece]) ++piece;
        return segments_[piece].records[piece == 0 ? index : index - ends_[piece - 1]];
    }
    double raisedTime(std::size_t index) const {
        const auto at = std::lower_bound(raised_.begin(), raised_.end(), index,
                                         [](const Raised& r, std::size_t i) { return r.index < i; });
        return at != raised_.end() && at->index == index ? at->time : record(index).time;
    }

    std::span<const SoundRecord> records_;  // the one span, or the first segment's
    std::span<const SoundDataset> segments_;
    std::span<const std::size_t> ends_;  // empty for the one span
    std::span<const Raised> raised_;
    double origin_ = 0;
};
