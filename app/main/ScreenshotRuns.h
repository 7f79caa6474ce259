#pragma once

#include "app/main/MainControlHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class DownloadControl;
class LiveLogControl;
class RecordWindowController;

// The scripted screenshot runs: "--shot" (the main view), "--shot-download"
// (the record window of the downloaded groups and the main view),
// "--shot-log" (a log paused, resumed and stopped on a schedule, then the
// main view and the record window) and the fail-safe's quit. The main window
// starts them (samples and delays at start); each run ends in its quit. A
// requested image that could not be written (also the record image of a log
// that logged nothing), or a run ended by the fail-safe, marks the run as
// failed, so that the program exits non-zero. A download whose outcome is a
// message asks only for the main view. UI thread only.
class ScreenshotRuns {
public:
    static constexpr double settleSeconds = 0.5;  // before a new window is captured
    static constexpr double defaultLogSeconds = 8.0;
    static constexpr double resumeAfterPauseSeconds = 2.0;

    // The window's option fields, which the runs read and clear.
    struct Options {
        std::optional<std::string>& shotPath;
        std::optional<std::string>& shotDownloadPath;
        std::optional<std::int64_t>& shotCancelAfter;
        std::optional<std::string>& shotLogPath;
        double& shotLogSeconds;
    };

    ScreenshotRuns(MainControlHost& host, Options options, LiveLogControl& logging, DownloadControl& download);

    // "--shot": the main view once, then quit.
    void saveScreenshot();
    // The download run's capture, once the outcome has been handled.
    void downloadHandled(const std::shared_ptr<RecordWindowController>& opened);
    void finishDownloadShot(const std::weak_ptr<RecordWindowController>& opened, const std::string& path);
    // The log run's steps.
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
    Options options_;
    LiveLogControl& logging_;
    DownloadControl& download_;
    bool failed_ = false;
};
