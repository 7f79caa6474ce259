#pragma once

#include "app/main/MainControlHost.h"
#include "app/main/MainWindowController.h"
#include "app/main/ScreenshotRuns.h"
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
// its own thread, as the message loop would, dropping units once the window
// has gone. It serves the live controls too, on the same clock and queue:
// captures and saves logged. Its file commands have a fake host of their
// own, which makes the record windows with fake hosts.
class TestWindowHost : public MainWindowController::Host,
                       public MainControlHost,
                       public ScreenshotRuns::Pictures,
                       public FakeClock,
                       public PostedWork {
public:
    bool open = true;
    int repaints = 0;
    int captureReleases = 0;
    std::string title;
    std::weak_ptr<MainWindowController> window;
    std::vector<std::string> captures;
    std::vector<AppPreferences> saved;
    FakeFilesHost files;
    // The record windows made, in order.
    const std::vector<std::shared_ptr<RecordWindowController>>& recordWindows = files.made;

    bool openWindow(const std::string&, int, int) override { return open; }
    bool hasWindow() const override { return open; }
    void destroyWindow() override { open = false; }
    WindowBox box() override { return {window}; }
    void releaseCapture() override { ++captureReleases; }

    double now() const override { return clock; }
    void repaint() override { ++repaints; }
    void setTitle(const std::string& text) override { title = text; }
    // Onto the work queue, which the test drains; a step of a window that has gone does not run.
    void post(std::function<void()> step) override { workQueue()(std::move(step)); }
    void after(double seconds, std::function<void()> step) override { schedule(seconds, std::move(step)); }
    WorkQueue workQueue() override {
        return [post = poster(), box = box()](std::function<void()> unit) {
            post([box, unit = std::move(unit)] {
                if (box.window.lock()) unit();
            });
        };
    }
    bool savePreferences(const AppPreferences& prefs) override {
        saved.push_back(prefs);
        return true;
    }

    bool captureMainView(const MainView::Content&, const std::string& path) override {
        captures.push_back(path);
        return true;
    }
    bool captureRecordWindow(RecordWindowController&, const std::string& path) override {
        captures.push_back(path);
        return true;
    }
};
