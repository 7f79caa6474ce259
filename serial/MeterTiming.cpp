/*
 * Provides the process's real clocks and sleep behind MeterTiming, as one function-local static
 * instance created on first use and returned to every caller.
 */
#include "serial/MeterTiming.h"

#include <thread>

namespace {

class SystemTiming final : public MeterTiming {
public:
    SteadyTime steadyNow() override { return std::chrono::steady_clock::now(); }
    WallTime wallNow() override { return std::chrono::system_clock::now(); }
    void sleep(std::chrono::milliseconds duration) override {
        // Zero or negative durations return at once.
        if (duration.count() > 0) std::this_thread::sleep_for(duration);
    }
};

}  // namespace

MeterTiming& MeterTiming::system() {
    static SystemTiming timing;
    return timing;
}
