/*
 * Remembers statistics of the visible span for each selected item and index range, in a short list
 * ordered from least to most recently used.
 */
#include "app/record/VisibleStatsMemo.h"

#include "app/record/RecordViewSelection.h"

#include <algorithm>

namespace RecordView {

const std::optional<SoundStats>& VisibleStatsMemo::of(const Content& content) {
    const auto range = visibleIndexRange(content);
    // With no visible range, a shared empty value is returned.
    if (!range) return none_;
    const auto found = std::find_if(recent_.begin(), recent_.end(), [&](const Entry& entry) {
        return entry.item == content.selected && entry.first == range->first && entry.last == range->second;
    });
    if (found != recent_.end()) {
        // A hit moves to the back, the most recent end, so the front entry is the one dropped when
        // the list is full.
        std::rotate(found, found + 1, recent_.end());
        return recent_.back().stats;
    }
    if (recent_.size() >= capacity) recent_.erase(recent_.begin());
    recent_.push_back({content.selected, range->first, range->second, visibleStats(content)});
    return recent_.back().stats;
}

}  // namespace RecordView
