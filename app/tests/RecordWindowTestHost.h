#pragma once

#include "app/record/RecordWindowController.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Saving's access when a test gives none: every dialog is cancelled.
class CancelledSaving : public RecordSaving::Access {
public:
    std::optional<std::string> chooseSavePath(const std::string&, const FileFilter&,
                                              const std::string&) override {
        return std::nullopt;
    }
};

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
    // Makes the access of each save or export; none: CancelledSaving.
    std::function<std::unique_ptr<RecordSaving::Access>()> saving;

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
    std::unique_ptr<RecordSaving::Access> savingAccess() override {
        if (saving) return saving();
        return std::make_unique<CancelledSaving>();
    }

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

// The owner, the printing and the Save As dialog of a window, logging the
// name of each command that reaches them.
class LoggingOwner : public RecordWindowController::Owner {
public:
    explicit LoggingOwner(std::vector<std::string>& log) : log_(log) {}
    void windowClosed(const RecordWindowController&) override { log_.push_back("closed"); }
    void openFileRequested() override { log_.push_back("open"); }
    void helpRequested(HelpTopic topic) override { log_.push_back(std::string("help:") + rawValue(topic).data()); }

private:
    std::vector<std::string>& log_;
};

class LoggingPrinting : public RecordWindowController::Printing {
public:
    explicit LoggingPrinting(std::vector<std::string>& log) : log_(log) {}
    void print() override { log_.push_back("print"); }
    void openPreview() override { log_.push_back("preview"); }
    void closePreview() override { log_.push_back("closePreview"); }
    void refreshPreview() override { log_.push_back("refreshPreview"); }

private:
    std::vector<std::string>& log_;
};

class LoggingSaving : public RecordSaving::Access {
public:
    explicit LoggingSaving(std::vector<std::string>& log) : log_(log) {}
    std::optional<std::string> chooseSavePath(const std::string& name, const FileFilter&,
                                              const std::string&) override {
        log_.push_back(name == "kept.csv" ? "csv" : name == "kept.rvq" ? "save" : "saveAs");
        return std::nullopt;
    }

private:
    std::vector<std::string>& log_;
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
