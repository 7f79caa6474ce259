#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The ordering of the main-thread work queue, without its locking and its
// wake-up handle: items are due at a time and run by due time, items due at
// the same time in the order they were posted. Time is passed in, so that
// tests drive it.
class WorkSchedule {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;
    using Item = std::function<void()>;

    // The longest delay an item waits: far past the 300-s fail-safe of any
    // scripted run, and far inside the clock's range.
    static constexpr std::chrono::milliseconds longestDelay = std::chrono::hours(24);

    // A delay in seconds as the queue takes it, to the millisecond: not a
    // number or not above 0 gives 0, more than longestDelay gives it, so that
    // no delay overflows into one that is due at once.
    static std::chrono::milliseconds delayOf(double seconds);

    void add(TimePoint due, Item item);

    // Removes and answers every item due at or before now, in running order.
    // Items added while those run wait for the next call.
    std::vector<Item> takeReady(TimePoint now);

    // The earliest due time of the items left, or nothing when none is left.
    std::optional<TimePoint> nextDue() const;

    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        TimePoint due;
        std::uint64_t sequence;
        Item item;
    };
    // Kept sorted by (due, sequence); timers are few, so insertion is cheap.
    std::vector<Entry> entries_;
    std::uint64_t nextSequence_ = 0;
};
