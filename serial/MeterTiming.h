#pragma once

#include <chrono>

// The clocks and the sleep of the meter conversation, behind one seam so that
// tests run time-outs and retries on a fake clock. Every deadline, time-out
// and schedule uses the steady clock, so a change of the system time never
// stalls a read or the polling; the wall clock only stamps readings.
class MeterTiming {
public:
    using SteadyTime = std::chrono::steady_clock::time_point;
    using WallTime = std::chrono::system_clock::time_point;

    virtual ~MeterTiming() = default;
    virtual SteadyTime steadyNow() = 0;
    virtual WallTime wallNow() = 0;
    virtual void sleep(std::chrono::milliseconds duration) = 0;

    // The process's real clocks and sleep; stateless, shared by all threads.
    static MeterTiming& system();
};
