#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// The work queue of a fake main window: worker threads post units to it and the
// test drains them on its own thread, as the message loop would (dropping them
// once the window is gone).
class PostedWork {
public:
    // The posted units; shared with the posting functions, which outlive the host.
    struct Queue {
        std::mutex lock;
        std::condition_variable posted;
        std::deque<std::function<void()>> units;
        int total = 0;
        bool windowGone = false;
    };

    std::shared_ptr<Queue> queue = std::make_shared<Queue>();

    // A function that posts to this queue from any thread.
    std::function<void(std::function<void()>)> poster() const {
        return [queue = queue](std::function<void()> unit) {
            std::lock_guard guard(queue->lock);
            queue->units.push_back(std::move(unit));
            ++queue->total;
            queue->posted.notify_all();
        };
    }

    // The window goes: units still queued or posted later never run.
    void windowGoes() {
        std::lock_guard guard(queue->lock);
        queue->windowGone = true;
    }

    // Runs the units posted so far, in order; how many ran.
    int drain() {
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard guard(queue->lock);
            if (queue->windowGone) {
                queue->units.clear();
                return 0;
            }
            ready.swap(queue->units);
        }
        for (auto& unit : ready) unit();
        return static_cast<int>(ready.size());
    }

    // Waits (real time) until `count` units in all have been posted, then drains.
    bool drainAfter(int count, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        {
            std::unique_lock guard(queue->lock);
            if (!queue->posted.wait_for(guard, limit, [&] { return queue->total >= count; })) return false;
        }
        drain();
        return true;
    }
};
