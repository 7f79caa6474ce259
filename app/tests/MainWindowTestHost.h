#pragma once

#include "app/main/MainWindowController.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A main window without Windows for the live side: delayed steps on a fake
// clock, and a work queue that worker threads post to and the test drains on
// its own thread, as the message loop would.
class TestWindowHost : public MainWindowController::Host {
public:
    // The posted units; shared with the posting functions, which outlive the host.
    struct Queue {
        std::mutex lock;
        std::condition_variable posted;
        std::deque<std::function<void()>> units;
        int total = 0;
    };

    struct Delayed {
        double due;
        double delay;
        std::function<void()> step;
    };

    bool open = true;
    int repaints = 0;
    int captureReleases = 0;
    double clock = 1000;
    std::vector<Delayed> pending;
    std::weak_ptr<MainWindowController> window;
    std::shared_ptr<Queue> queue = std::make_shared<Queue>();

    bool openWindow(const std::string&, int, int) override { return open; }
    bool hasWindow() const override { return open; }
    void repaint() override { ++repaints; }
    void after(double seconds, std::function<void()> step) override {
        pending.push_back({clock + seconds, seconds, std::move(step)});
    }
    double now() const override { return clock; }
    WindowBox box() override { return {window}; }
    bool recordWindowsHoldUnsavedWork() const override { return false; }
    void destroyRecordWindows() override {}
    void destroyWindow() override { open = false; }
    WorkQueue workQueue() override {
        return [queue = queue](std::function<void()> unit) {
            std::lock_guard guard(queue->lock);
            queue->units.push_back(std::move(unit));
            ++queue->total;
            queue->posted.notify_all();
        };
    }
    void releaseCapture() override { ++captureReleases; }

    // Runs the units posted so far, in order; how many ran.
    int drain() {
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard guard(queue->lock);
            ready.swap(queue->units);
        }
        for (auto& unit : ready) unit();
        return static_cast<int>(ready.size());
    }

    // Waits (real time) until `count` units in all have been posted, then drains.
    bool drainAfter(int count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        {
            std::unique_lock guard(queue->lock);
            if (!queue->posted.wait_for(guard, limit, [&] { return queue->total >= count; })) return false;
        }
        drain();
        return true;
    }

    // Moves the fake clock on, running every delayed step due on the way.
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
};
