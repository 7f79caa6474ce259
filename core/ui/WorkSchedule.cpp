/*
 * Keeps entries_ sorted by due time and, among equal due times, by posting order. add inserts each
 * item after all entries with the same due time, takeReady cuts the due prefix off the front, and
 * nextDue reads the front entry.
 */
#include "core/ui/WorkSchedule.h"

#include <algorithm>
#include <cmath>

#include "common/Trap.h"

std::chrono::milliseconds WorkSchedule::delayOf(double seconds) {
    // A NaN fails every comparison, so it lands here along with zero and negative delays.
    if (!(seconds > 0)) return std::chrono::milliseconds(0);
    const double milliseconds = seconds * 1000;
    // Written as a negation so that infinity and large values both cap: 90000 s is 90,000,000 ms,
    // which exceeds 86,400,000, so the result is 24 h.
    if (!(milliseconds < static_cast<double>(longestDelay.count()))) return longestDelay;
    // Rounds to the nearest millisecond, so 0.0004 s gives 0 ms.
    return std::chrono::milliseconds(std::llround(milliseconds));
}

void WorkSchedule::add(TimePoint due, Item item) {
    ZVR_REQUIRE(static_cast<bool>(item), "WorkSchedule: empty work item");
    // upper_bound places the new entry after any entry with an equal due time, so the sequence
    // order holds without comparing sequence.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), due,
                                     [](TimePoint t, const Entry& e) { return t < e.due; });
    entries_.insert(at, Entry{due, nextSequence_++, std::move(item)});
}

std::vector<WorkSchedule::Item> WorkSchedule::takeReady(TimePoint now) {
    const auto end = std::upper_bound(entries_.begin(), entries_.end(), now,
                                      [](TimePoint t, const Entry& e) { return t < e.due; });
    std::vector<Item> ready;
    ready.reserve(static_cast<std::size_t>(end - entries_.begin()));
    for (auto it = entries_.begin(); it != end; ++it) ready.push_back(std::move(it->item));
    // The items are moved out before the erase; they run only after this returns, so anything they
    // add waits for a later call.
    entries_.erase(entries_.begin(), end);
    return ready;
}

std::optional<WorkSchedule::TimePoint> WorkSchedule::nextDue() const {
    if (entries_.empty()) return std::nullopt;
    return entries_.front().due;
}
