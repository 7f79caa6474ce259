/*
 * Keeps two stacks of mark-list snapshots. record pushes onto the undo stack and clears redo. undo
 * and redo each move one snapshot across, trading it for the current list. remap rebuilds both
 * stacks through a transform while keeping the limit, and the undo stack is trimmed from its
 * oldest end so it never holds more than the limit.
 */
#include "core/chart/AnnotationHistory.h"

#include <algorithm>

AnnotationHistory::AnnotationHistory(int limit) : limit_(std::max(limit, 1)) {}

void AnnotationHistory::record(AnnotationList snapshot) {
    undo_.push_back(std::move(snapshot));
    // With limit 3 and a fourth snapshot pushed, excess is 1 and only the oldest entry goes;
    // casting the size to signed keeps the subtraction from wrapping when the stack is below the
    // limit.
    const auto excess = static_cast<std::ptrdiff_t>(undo_.size()) - limit_;
    if (excess > 0) undo_.erase(undo_.begin(), undo_.begin() + excess);
    redo_.clear();
}

bool AnnotationHistory::discardIfUnchanged(const AnnotationList& current) {
    // Only the newest snapshot is compared, and with no undo step nothing is dropped and false is
    // returned.
    if (undo_.empty() || undo_.back() != current) return false;
    undo_.pop_back();
    return true;
}

std::optional<AnnotationList> AnnotationHistory::undo(AnnotationList current) {
    if (undo_.empty()) return std::nullopt;
    AnnotationList restored = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(current));
    return restored;
}

std::optional<AnnotationList> AnnotationHistory::redo(AnnotationList current) {
    if (redo_.empty()) return std::nullopt;
    AnnotationList restored = std::move(redo_.back());
    redo_.pop_back();
    // Every redo entry came from an undo, so this cannot pass the limit.
    undo_.push_back(std::move(current));
    return restored;
}

void AnnotationHistory::clear() {
    undo_.clear();
    redo_.clear();
}

AnnotationHistory AnnotationHistory::remap(
    const std::function<ChartAnnotation(const ChartAnnotation&)>& transform) const {
    AnnotationHistory out(limit_);
    const auto map = [&](const std::vector<AnnotationList>& from, std::vector<AnnotationList>& to) {
        to.reserve(from.size());
        for (const AnnotationList& snapshot : from) {
            AnnotationList& mapped = to.emplace_back();
            mapped.reserve(snapshot.size());
            for (const ChartAnnotation& mark : snapshot) mapped.push_back(transform(mark));
        }
    };
    map(undo_, out.undo_);
    map(redo_, out.redo_);
    return out;
}
