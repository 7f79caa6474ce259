#pragma once

#include "app/main/DownloadControl.h"
#include "app/main/MainControlHost.h"
#include "app/main/RecordWindowOpening.h"
#include "app/main/ScreenshotRuns.h"
#include "app/tests/FakeClock.h"
#include "app/tests/PostedWork.h"
#include "app/tests/RecordWindowTestHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The main window as the logging, download and screenshot controls see it:
// delayed steps on a fake clock, a work queue that worker threads post to and
// the test drains as the message loop would (dropping units once the window
// is gone), record windows made with fake hosts, and logs of the captures,
// saves, handed download outcomes, download starts and quits.
class FakeControlHost : public MainControlHost,
                        public RecordWindowOpening,
                        public ScreenshotRuns::Pictures,
                        public ScreenshotRuns::Owner,
                        public DownloadControl::Watcher,
                        public FakeClock,
                        public PostedWork {
public:
    struct Opened {
        std::vector<RecordView::Item> items;
        RecordView::Source source;
        std::int64_t skipped;
        std::shared_ptr<RecordWindowController> window;
    };

    FakeControlHost() : FakeClock(1795078800) {}  // 2026-11-19 09:00:00 UTC

    int repaints = 0;
    int quits = 0;
    int downloadStarts = 0;
    std::string title;
    std::vector<Opened> opened;
    std::vector<AppPreferences> saved;
    bool saveSucceeds = true;
    std::vector<std::string> mainCaptures;
    std::vector<std::string> recordCaptures;
    std::vector<std::shared_ptr<RecordWindowController>> handed;  // download outcomes, once handled
    bool clientArea = true;   // both windows have a client area
    bool pngSaves = true;     // the encoder writes the file

    double now() const override { return clock; }
    void repaint() override { ++repaints; }
    void setTitle(const std::string& text) override { title = text; }
    void post(std::function<void()> step) override { poster()(std::move(step)); }
    void after(double seconds, std::function<void()> step) override { schedule(seconds, std::move(step)); }
    WorkQueue workQueue() override { return poster(); }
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
    bool captureMainView(const MainView::Content&, const std::string& path) override {
        mainCaptures.push_back(path);
        return clientArea && pngSaves;
    }
    bool captureRecordWindow(RecordWindowController&, const std::string& path) override {
        recordCaptures.push_back(path);
        return clientArea && pngSaves;
    }
    void downloadHandled(const std::shared_ptr<RecordWindowController>& window) override { handed.push_back(window); }
    void startDownload() override { ++downloadStarts; }
    void quit() override { ++quits; }
};
