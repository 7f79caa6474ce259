#pragma once

#include "app/record/RecordWindowController.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A record window's host that keeps a log: the system window as flags, the
// work queue as lists that a test runs by hand.
class FakeRecordHost : public RecordWindowController::Host {
public:
    bool open = false;
    bool canOpen = true;
    std::string title;
    std::pair<double, double> size{1120, 740};
    int repaints = 0;
    int destroyed = 0;
    int captureReleases = 0;
    bool ctrl = false;
    bool shift = false;
    TextMeasurer* textMeasurer = nullptr;  // none: the fixed estimate
    std::vector<std::function<void()>> posted;
    std::vector<std::pair<double, std::function<void()>>> delayed;

    bool openWindow(const std::string& newTitle, int width, int height) override {
        title = newTitle;
        size = {width, height};
        open = canOpen;
        return canOpen;
    }
    bool hasWindow() const override { return open; }
    void setTitle(const std::string& newTitle) override { title = newTitle; }
    void repaint() override { ++repaints; }
    void destroyWindow() override {
        ++destroyed;
        open = false;
    }
    std::pair<double, double> viewSize() const override { return size; }
    void post(std::function<void()> item) override { posted.push_back(std::move(item)); }
    void after(double seconds, std::function<void()> item) override {
        delayed.emplace_back(seconds, std::move(item));
    }
    void releaseCapture() override { ++captureReleases; }
    bool ctrlHeld() const override { return ctrl; }
    bool shiftHeld() const override { return shift; }
    TextMeasurer* measurer() override { return textMeasurer; }

    // Runs what has been posted so far, in order.
    void runPosted() {
        auto items = std::move(posted);
        posted.clear();
        for (auto& item : items) item();
    }
    // Runs the delayed items, in the order queued (all delays are the same).
    void runDelayed() {
        auto items = std::move(delayed);
        delayed.clear();
        for (auto& item : items) item.second();
    }
};

// A controller with its fake host, shared as the registry holds windows.
struct FakeRecordWindow {
    FakeRecordHost host;
    RecordWindowController controller;

    FakeRecordWindow(std::vector<RecordView::Item> items, RecordView::Source source, std::int64_t skipped = 0)
        : controller(host, std::move(items), std::move(source), skipped) {}

    static std::shared_ptr<RecordWindowController> make(std::vector<RecordView::Item> items,
                                                        RecordView::Source source, std::int64_t skipped = 0) {
        auto window = std::make_shared<FakeRecordWindow>(std::move(items), std::move(source), skipped);
        return {window, &window->controller};
    }
    static FakeRecordHost& hostOf(RecordWindowController& controller) {
        return static_cast<FakeRecordHost&>(controller.host());
    }
};
