#pragma once

#include "serial/MeterTiming.h"

#include <functional>
#include <map>
#include <mutex>

// A clock that moves only when the code under test sleeps, so time-outs,
// retries and schedules run in microseconds. Events scheduled at a fake time
// run inside the sleep that reaches it, on the sleeping thread, which lets a
// test change a meter's behaviour or stop a session at an exact moment.
class FakeTiming final : public MeterTiming {
public:
    using Duration = std::chrono::steady_clock::duration;

    SteadyTime steadyNow() override {
        std::lock_guard guard(lock_);
        return SteadyTime{} + elapsed_;
    }
    WallTime wallNow() override {
        std::lock_guard guard(lock_);
        return wallStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed_);
    }
    void sleep(std::chrono::milliseconds duration) override {
        std::multimap<Duration, std::function<void()>> due;
        {
            std::lock_guard guard(lock_);
            if (duration.count() > 0) elapsed_ += duration;
            ++sleeps_;
            while (!events_.empty() && events_.begin()->first <= elapsed_) {
                due.insert(events_.extract(events_.begin()));
            }
        }
        for (auto& [at, event] : due) event();
    }

    // Moves time on without running scheduled events, as a reply that
    // arrives later would.
    void advance(std::chrono::milliseconds duration) {
        std::lock_guard guard(lock_);
        if (duration.count() > 0) elapsed_ += duration;
    }
    long long elapsedMs() {
        std::lock_guard guard(lock_);
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed_).count();
    }

    // Seconds since 1970 on the fake wall clock, for a simulated meter.
    double wallSeconds() { return std::chrono::duration<double>(wallNow().time_since_epoch()).count(); }
    double elapsedSeconds() {
        std::lock_guard guard(lock_);
        return std::chrono::duration<double>(elapsed_).count();
    }
    long sleeps() {
        std::lock_guard guard(lock_);
        return sleeps_;
    }

    void at(double seconds, std::function<void()> event) {
        std::lock_guard guard(lock_);
        events_.emplace(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)),
                        std::move(event));
    }

private:
    std::mutex lock_;
    Duration elapsed_{};
    long sleeps_ = 0;
    // 2026-11-19 09:00:00 UTC: a fixed wall clock keeps the runs identical.
    WallTime wallStart_ = WallTime{} + std::chrono::seconds(1795078800);
    std::multimap<Duration, std::function<void()>> events_;
};
