#pragma once

#include "app/record/RecordViewContent.h"
#include "core/records/SoundStats.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace RecordView {

// The statistics of the samples a record window shows, remembered by what
// they depend on: the selected record and its first and last visible
// sample. A paint asks for them, so no change of the view has to remember
// to; the samples themselves never change while a window shows them.
class VisibleStatsMemo {
public:
    // The statistics of the content's visible range (none without a chart,
    // points or levels), computed only for a range not remembered.
    const std::optional<SoundStats>& of(const Content& content);

private:
    struct Entry {
        std::int64_t item;
        std::size_t first, last;
        std::optional<SoundStats> stats;
    };

    // A zoom in and back out, or a pan back, shows a range again: a few
    // recent ranges are kept, the latest last.
    static constexpr std::size_t capacity = 4;
    std::vector<Entry> recent_;
    std::optional<SoundStats> none_;
};

}  // namespace RecordView
