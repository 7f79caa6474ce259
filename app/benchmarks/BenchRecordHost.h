#pragma once

#include "app/record/RecordWindowController.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

// A record window's system side as a benchmark needs it: a window that
// always exists at a fixed size, posts and delays that never run, and no
// saving.
class BenchRecordHost final : public RecordWindowController::Host {
public:
    static constexpr double width = 1280;
    static constexpr double height = 800;

    bool openWindow(const std::string&, int, int) override { return true; }
    bool hasWindow() const override { return true; }
    void setTitle(const std::string&) override {}
    void repaint() override {}
    void destroyWindow() override {}
    std::pair<double, double> viewSize() const override { return {width, height}; }
    void post(std::function<void()>) override {}
    void after(double, std::function<void()>) override {}
    void releaseCapture() override {}
    bool ctrlHeld() const override { return false; }
    bool shiftHeld() const override { return false; }
    TextMeasurer* measurer() override { return nullptr; }
    std::unique_ptr<RecordSaving::Access> savingAccess() override { return nullptr; }  // never saves
};
