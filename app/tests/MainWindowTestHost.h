#pragma once

#include "app/main/MainControlHost.h"
#include "app/main/MainWindowController.h"
#include "app/tests/FakeClock.h"
#include "app/tests/FakeFilesHost.h"
#include "app/tests/PostedWork.h"
#include "app/tests/RecordWindowTestHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A main window without Windows for the live side: delayed steps on a fake
// clock, and a work queue that worker threads post to and the test drains on
// its own thread, as the message loop would. It serves the live controls
// too, on the same clock and queue: record windows with fake hosts, captures
// and saves logged. Its file commands have a fake host of their own.
class TestWindowHost : public MainWindowController::Host,
                       public MainControlHost,
                       public FakeClock,
                       public PostedWork {
public:
    bool open = true;
    int repaints = 0;
    int captureReleases = 0;
    std::weak_ptr<MainWindowController> window;
    std::vector<std::shared_ptr<RecordWindowController>> recordWindows;
    std::vector<std::string> captures;
    std::vector<AppPreferences> saved;
    FakeFilesHost files;

    bool openWindow(const std::string&, int, int) override { return open; }
    bool hasWindow() const override { return open; }
    void repaint() override { ++repaints; }
    void after(double seconds, std::function<void()> step) override { schedule(seconds, std::move(step)); }
    double now() const override { return clock; }
    WindowBox box() override { return {window}; }
    bool recordWindowsHoldUnsavedWork() const override { return false; }
    void destroyRecordWindows() override {}
    void destroyWindow() override { open = false; }
    WorkQueue workQueue() override { return poster(); }
    void releaseCapture() override { ++captureReleases; }

    Post uiQueue() override {
        return [post = workQueue(), box = box()](std::function<void()> unit) {
            post([box, unit = std::move(unit)] {
                if (box.window.lock()) unit();
            });
        };
    }
    std::shared_ptr<RecordWindowController> openRecordWindow(std::vector<RecordView::Item> items,
                                                             RecordView::Source source,
                                                             std::int64_t skipped) override {
        recordWindows.push_back(FakeRecordWindow::make(std::move(items), std::move(source), skipped));
        return recordWindows.back();
    }
    bool savePreferences(const AppPreferences& prefs) override {
        saved.push_back(prefs);
        return true;
    }
    bool captureMainView(const std::string& path) override {
        captures.push_back(path);
        return true;
    }
    bool captureRecordWindow(RecordWindowController&, const std::string& path) override {
        captures.push_back(path);
        return true;
    }
    void quit() override {
        if (auto main = window.lock()) main->quit();
    }
};
