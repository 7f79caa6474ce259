#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// A fake clock for the fake hosts of the main window: the steps a host is asked
// to run later wait here until the test moves the clock on.
class FakeClock {
public:
    struct Delayed {
        double due;
        double delay;
        std::function<void()> step;
    };

    double clock;
    std::vector<Delayed> pending;

    explicit FakeClock(double start = 1000) : clock(start) {}

    void schedule(double seconds, std::function<void()> step) {
        pending.push_back({clock + seconds, seconds, std::move(step)});
    }

    // Moves the clock on, running every step due on the way, in order of due
    // time and, at equal times, of scheduling.
    void advance(double seconds) {
        const double end = clock + seconds;
        for (;;) {
            auto next = std::min_element(pending.begin(), pending.end(),
                                         [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
            if (next == pending.end() || next->due > end + 1e-9) break;
            clock = next->due;
            auto step = std::move(next->step);
            pending.erase(next);
            step();
        }
        clock = end;
    }

    // The delays of the steps still waiting, in order of scheduling.
    std::vector<double> delays() const {
        std::vector<double> out;
        for (const auto& d : pending) out.push_back(d.delay);
        return out;
    }
};
