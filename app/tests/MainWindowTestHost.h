#pragma once

#include "app/main/MainWindowController.h"
#include "app/tests/FakeClock.h"
#include "app/tests/PostedWork.h"

#include <functional>
#include <memory>
#include <string>

// A main window without Windows for the live side: delayed steps on a fake
// clock, and a work queue that worker threads post to and the test drains on
// its own thread, as the message loop would.
class TestWindowHost : public MainWindowController::Host, public FakeClock, public PostedWork {
public:
    bool open = true;
    int repaints = 0;
    int captureReleases = 0;
    std::weak_ptr<MainWindowController> window;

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
};
