#pragma once

#include <chrono>

#include "serial/MeterTiming.h"

// Test time: nothing moves unless a sleep or a test advances it. The wall
// clock can be set apart from the steady one to mimic a system-time change.
class FakeClock final : public MeterTiming {
public:
    SteadyTime steadyNow() override { return steady_; }
    WallTime wallNow() override { return wall_; }
    void sleep(std::chrono::milliseconds duration) override { advance(duration); }

    void advance(std::chrono::milliseconds duration) {
        if (duration.count() <= 0) return;
        steady_ += duration;
        wall_ += duration;
    }
    void setWall(WallTime wall) { wall_ = wall; }

    // Milliseconds of steady time since the clock was made.
    long long elapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(steady_ - SteadyTime{}).count();
    }

private:
    SteadyTime steady_{};
    WallTime wall_{std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9}};
};
