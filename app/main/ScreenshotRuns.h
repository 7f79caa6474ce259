#pragma once

#include "app/main/DownloadControl.h"
#include "app/main/MainControlHost.h"
#include "app/main/MainViewContent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class LiveLogControl;
class RecordWindowController;
class RecordWindowRegistry;

// The scripted screenshot runs: "--shot" (the main view), "--shot-open" (the
// window of the file opened at start), "--shot-download" (the record window
// of the downloaded groups and the main view), "--shot-log" (a log paused,
// resumed and stopped on a schedule, then the main view and the record
// window) and the fail-safe's quit. The main window tells the runs when it
// has started, of every accepted sample and of each handled download
// outcome; the runs take it from there with their own options and delays,
// and each run ends in the main window's quit. A requested image that could
// not be written (also the record image of a log that logged nothing), or a
// run ended by the fail-safe, marks the run as failed, so that the program
// exits non-zero. A download whose outcome is a message asks only for the
// main view. UI thread only.
class ScreenshotRuns final : public DownloadControl::Watcher {
public:
    static constexpr double settleSeconds = 0.5;  // before a new window is captured
    static constexpr double defaultLogSeconds = 8.0;
    static constexpr double resumeAfterPauseSeconds = 2.0;
    // "--shot" captures then at the latest.
    static constexpr double shotSeconds = 10.0;
    // A scripted download or log run that never finishes still ends.
    static constexpr double failSafeSeconds = 300.0;
    // The file opened at start has been painted by then.
    static constexpr double openShotSeconds = 0.5;
    // The accepted sample, counted from the program's start, that starts each run.
    static constexpr std::int64_t logRunSample = 2;
    static constexpr std::int64_t downloadRunSample = 3;
    static constexpr std::int64_t shotSample = 6;

    // Pictures of the windows as a paint would draw them, saved as PNG; false
    // when nothing was written: no client area, or a failed save.
    class Pictures {
    public:
        virtual ~Pictures() = default;
        virtual bool captureMainView(const MainView::Content& content, const std::string& path) = 0;
        virtual bool captureRecordWindow(RecordWindowController& window, const std::string& path) = 0;
    };

    // What a run asks of the main window that owns the runs.
    class Owner {
    public:
        virtual ~Owner() = default;
        // The memory download, under its usual preconditions.
        virtual void startDownload() = 0;
        // Stops the live work and destroys every window.
        virtual void quit() = 0;
    };

    // The command line's screenshot options; set before the main window
    // starts, each left out none.
    struct Options {
        std::optional<std::string> shotPath{};          // "--shot"
        std::optional<std::string> shotDownloadPath{};  // "--shot-download"
        std::optional<std::int64_t> shotCancelAfter{};  // "--shot-cancel-after"
        std::optional<std::string> shotOpenPath{};      // "--shot-open"
        std::optional<std::string> shotLogPath{};       // "--shot-log"
        double shotLogSeconds = defaultLogSeconds;      // "--shot-log-seconds"
    };

    ScreenshotRuns(MainControlHost& host, Pictures& pictures, Owner& owner, const MainView::Content& content,
                   LiveLogControl& logging, const RecordWindowRegistry& recordWindows);

    // The command line's options, taken before the main window starts.
    void useOptions(Options options) { options_ = std::move(options); }
    // What is left to run: each run clears its path as it takes it.
    const Options& options() const { return options_; }

    // ---- What the main window tells the runs ----
    // The window has started and opened the file given at start: arms the
    // window image, the opened-file image and the fail-safe.
    void started();
    // A sample was accepted, the count-th since the program started. True
    // when a run ended the program with it: nothing more is to be shown.
    bool sampleAccepted(std::int64_t count);
    // A download's outcome has been handled, with the record window it opened (or none).
    void downloadHandled(const std::shared_ptr<RecordWindowController>& opened) override;
    // Every download of a run with "--shot-cancel-after" cancels itself after that many blocks.
    std::optional<std::int64_t> cancelAfter() const { return options_.shotCancelAfter; }

    // ---- The runs' steps ----
    // "--shot": the main view once, then quit.
    void saveScreenshot();
    // "--shot-open": the last record window's picture, else the main view's; then quit.
    void saveOpenShot(const std::string& path);
    void finishDownloadShot(const std::weak_ptr<RecordWindowController>& opened, const std::string& path);
    void startLogShot();
    void pauseLogShot();
    void finishLogShot(const std::string& path);
    void saveLogShotRecord(const std::weak_ptr<RecordWindowController>& opened, const std::string& path);
    // The fail-safe's quit: the run never reached its images.
    void failSafe();

    // The log run's length: S when it is a number not below 0, else 8 s.
    double logSeconds() const;
    bool failed() const { return failed_; }

    // The path without its extension, then "-main.png".
    static std::string companionPath(const std::string& path);

private:
    void capturedMain(const std::string& path);
    void capturedRecord(const std::weak_ptr<RecordWindowController>& opened, const std::string& path);

    MainControlHost& host_;
    Pictures& pictures_;
    Owner& owner_;
    const MainView::Content& content_;
    LiveLogControl& logging_;
    const RecordWindowRegistry& recordWindows_;
    Options options_;
    bool failed_ = false;
};
