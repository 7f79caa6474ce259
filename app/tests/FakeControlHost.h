#pragma once

#include "app/main/MainControlHost.h"
#include "app/tests/RecordWindowTestHost.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// The main window as the logging, download and screenshot controls see it:
// delayed steps on a fake clock, a work queue that worker threads post to and
// the test drains as the message loop would (dropping units once the window
// is gone), record windows made with fake hosts, and logs of the captures,
// saves and quits.
class FakeControlHost : public MainControlHost {
public:
    struct Queue {
        std::mutex lock;
        std::condition_variable posted;
        std::deque<std::function<void()>> units;
        int total = 0;
        bool windowGone = false;
    };
    struct Delayed {
        double due;
        double delay;
        std::function<void()> step;
    };
    struct Opened {
        std::vector<RecordView::Item> items;
        RecordView::Source source;
        std::int64_t skipped;
        std::shared_ptr<RecordWindowController> window;
    };

    double clock = 1795078800;  // 2026-11-19 09:00:00 UTC
    int repaints = 0;
    int quits = 0;
    std::vector<Delayed> pending;
    std::shared_ptr<Queue> queue = std::make_shared<Queue>();
    std::vector<Opened> opened;
    std::vector<AppPreferences> saved;
    bool saveSucceeds = true;
    std::vector<std::string> mainCaptures;
    std::vector<std::string> recordCaptures;
    bool clientArea = true;   // both windows have a client area
    bool pngSaves = true;     // the encoder writes the file
    std::function<void()> onQuit;

    double now() const override { return clock; }
    void repaint() override { ++repaints; }
    void after(double seconds, std::function<void()> step) override {
        pending.push_back({clock + seconds, seconds, std::move(step)});
    }
    Post uiQueue() override {
        return [queue = queue](std::function<void()> unit) {
            std::lock_guard guard(queue->lock);
            queue->units.push_back(std::move(unit));
            ++queue->total;
            queue->posted.notify_all();
        };
    }
    std::shared_ptr<RecordWindowController> openRecordWindow(std::vector<RecordView::Item> items,
                                                             RecordView::Source source,
                                                             std::int64_t skipped) override {
        auto window = FakeRecordWindow::make(items, source, skipped);
        opened.push_back({std::move(items), std::move(source), skipped, window});
        return window;
    }
    bool savePreferences(const AppPreferences& prefs) override {
        saved.push_back(prefs);
        return saveSucceeds;
    }
    bool captureMainView(const std::string& path) override {
        mainCaptures.push_back(path);
        return clientArea && pngSaves;
    }
    bool captureRecordWindow(RecordWindowController&, const std::string& path) override {
        recordCaptures.push_back(path);
        return clientArea && pngSaves;
    }
    void quit() override {
        ++quits;
        if (onQuit) onQuit();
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

    // Moves the fake clock on, running every delayed step due on the way, in
    // order of due time and, at equal times, of scheduling.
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

    std::vector<double> delays() const {
        std::vector<double> out;
        for (const auto& d : pending) out.push_back(d.delay);
        return out;
    }
};
