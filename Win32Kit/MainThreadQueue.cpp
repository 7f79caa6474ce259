#include "Win32Kit/MainThreadQueue.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <string>

#include "Win32Kit/UiThread.h"
#include "common/Trap.h"
#include "core/ui/WorkSchedule.h"

namespace MainThreadQueue {
namespace {

// One manual-reset waitable timer serves as the wake-up handle: it is armed
// for the earliest due item (at once for an item that is already due) and
// left unsignalled when nothing is queued, so the loop needs a single handle
// for posted callbacks and timers alike.
struct Queue {
    std::mutex mutex;
    WorkSchedule schedule;
    HANDLE timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);

    // Called with the mutex held after every change of the schedule.
    void rearm() {
        if (timer == nullptr) return;
        const auto due = schedule.nextDue();
        LARGE_INTEGER when{};
        if (!due) {
            // Setting the timer resets it to unsignalled; cancelling then
            // keeps it from ever firing.
            when.QuadPart = -36'000'000'000LL;
            SetWaitableTimer(timer, &when, 0, nullptr, nullptr, FALSE);
            CancelWaitableTimer(timer);
            return;
        }
        const auto wait = *due - WorkSchedule::Clock::now();
        // Rounded up to whole 100 ns ticks, so the timer never fires before
        // the item is due by the steady clock; negative means relative.
        const long long ticks = (std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count() + 99) / 100;
        when.QuadPart = -std::max(1LL, ticks);
        SetWaitableTimer(timer, &when, 0, nullptr, nullptr, FALSE);
    }
};

Queue& queue() {
    static Queue instance;
    return instance;
}

void add(WorkSchedule::TimePoint due, std::function<void()> item) {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.schedule.add(due, std::move(item));
    q.rearm();
}

}  // namespace

void post(std::function<void()> item) {
    add(WorkSchedule::Clock::now(), std::move(item));
}

void postAfter(std::chrono::milliseconds delay, std::function<void()> item) {
    add(WorkSchedule::Clock::now() + delay, std::move(item));
}

HANDLE wakeHandle() {
    return queue().timer;
}

void drainReady() {
    UiThread::require("MainThreadQueue::drainReady");
    Queue& q = queue();
    std::vector<WorkSchedule::Item> ready;
    {
        std::lock_guard lock(q.mutex);
        ready = q.schedule.takeReady(WorkSchedule::Clock::now());
        q.rearm();
    }
    for (auto& item : ready) {
        try {
            item();
        } catch (const std::exception& e) {
            trap(std::string("work item threw: ") + e.what());
        } catch (...) {
            trap("work item threw");
        }
    }
}

}  // namespace MainThreadQueue
