/*
 * Builds the live chart over the logger's segments without copying them. extend walks only the
 * records past the current count, noting where each segment ends, taking the first time as the
 * frame's start, and noting each record earlier than the latest time seen. points presents the
 * records either as one plain span or as the segmented series with its raised points, and view
 * wraps that with the frame and the index, which grows with each extend.
 */
#include "app/main/LiveLogChart.h"

#include <span>

LiveLogChart::LiveLogChart(SoundChartModel frame, const std::vector<SoundDataset>& segments)
    : frame(std::move(frame)), segments_(&segments), index_(ChartPoints(std::span<const SoundRecord>()), true) {
    this->frame.timed = true;
    extend();
}

void LiveLogChart::extend() {
    const std::vector<SoundDataset>& segments = *segments_;
    ends_.resize(segments.size());
    // i starts at the count already indexed, so earlier records are skipped. segmentStart still
    // runs from zero through every segment, so that i can be mapped into its own segment.
    std::size_t i = count(), segmentStart = 0;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const std::vector<SoundRecord>& records = segments[k].records;
        const std::size_t end = segmentStart + records.size();
        for (; i < end; ++i) {
            const double time = records[i - segmentStart].time;
            if (!frame.start) frame.start = time;
            // A record before the latest time is drawn at the latest time. Example: times 10, 12,
            // 11 give the raised entry {2, 12}.
            if (time < latest_) raised_.push_back({i, latest_});
            else latest_ = time;
        }
        ends_[k] = end;
        segmentStart = end;
    }
    index_.extend(points(), true);
}

ChartPoints LiveLogChart::points() const {
    const double origin = frame.start.value_or(0);
    // A single segment with no raised points is served as a plain span of its records.
    if (ends_.size() <= 1 && raised_.empty()) {
        const std::size_t n = ends_.empty() ? 0 : ends_.front();
        return ChartPoints(std::span<const SoundRecord>(segments_->empty() ? nullptr : segments_->front().records.data(), n),
                           origin);
    }
    return ChartPoints(std::span<const SoundDataset>(segments_->data(), ends_.size()), ends_, raised_, origin);
}

SoundChartView LiveLogChart::view() const {
    return SoundChartView(frame, points(), frame.window, frame.valueOverride, &index_);
}
