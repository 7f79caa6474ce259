#include "app/main/ScreenshotRuns.h"

#include "app/main/LiveLogControl.h"
#include "app/main/RecordWindowRegistry.h"
#include "common/LastPathComponent.h"

#include <cmath>

ScreenshotRuns::ScreenshotRuns(MainControlHost& host, Pictures& pictures, Owner& owner,
                               const MainView::Content& content, LiveLogControl& logging,
                               const RecordWindowRegistry& recordWindows)
    : host_(host),
      pictures_(pictures),
      owner_(owner),
      content_(content),
      logging_(logging),
      recordWindows_(recordWindows) {}

std::string ScreenshotRuns::companionPath(const std::string& path) {
    const std::string_view name = lastPathComponent(path);
    const std::size_t dot = name.rfind('.');
    // Behind a trailing separator there is no file name, so no extension to drop.
    if (dot == std::string_view::npos || !path.ends_with(name)) return path + "-main.png";
    return path.substr(0, path.size() - name.size() + dot) + "-main.png";
}

double ScreenshotRuns::logSeconds() const {
    const double seconds = options_.shotLogSeconds;
    // Negative or not finite, the steps would come out of order.
    return std::isfinite(seconds) && seconds >= 0 ? seconds : defaultLogSeconds;
}

void ScreenshotRuns::started() {
    if (options_.shotOpenPath)
        host_.after(openShotSeconds, [this, path = *options_.shotOpenPath] { saveOpenShot(path); });
    if (options_.shotPath) host_.after(shotSeconds, [this] { saveScreenshot(); });
    if (options_.shotDownloadPath || options_.shotLogPath) host_.after(failSafeSeconds, [this] { failSafe(); });
}

bool ScreenshotRuns::sampleAccepted(std::int64_t count) {
    if (count == downloadRunSample && options_.shotDownloadPath) owner_.startDownload();
    if (count == shotSample && options_.shotPath) {
        saveScreenshot();  // it ends the program
        return true;
    }
    if (count == logRunSample && options_.shotLogPath) startLogShot();
    return false;
}

void ScreenshotRuns::saveScreenshot() {
    if (!options_.shotPath) return;
    // Cleared first, so that the 10-s step and the 6th sample capture once.
    const std::string path = *options_.shotPath;
    options_.shotPath.reset();
    capturedMain(path);
    owner_.quit();
}

void ScreenshotRuns::saveOpenShot(const std::string& path) {
    const auto& windows = recordWindows_.windows();
    if (windows.empty()) {
        capturedMain(path);
    } else if (!pictures_.captureRecordWindow(*windows.back(), path)) {
        failed_ = true;
    }
    owner_.quit();
}

void ScreenshotRuns::downloadHandled(const std::shared_ptr<RecordWindowController>& opened) {
    if (!options_.shotDownloadPath) return;
    const std::string path = *options_.shotDownloadPath;
    options_.shotDownloadPath.reset();
    host_.after(settleSeconds, [this, weak = std::weak_ptr<RecordWindowController>(opened), path] {
        finishDownloadShot(weak, path);
    });
}

void ScreenshotRuns::finishDownloadShot(const std::weak_ptr<RecordWindowController>& opened,
                                        const std::string& path) {
    // A message outcome opened no window: the main view shows its card.
    if (!opened.expired()) capturedRecord(opened, path);
    capturedMain(companionPath(path));
    owner_.quit();
}

void ScreenshotRuns::startLogShot() {
    if (!options_.shotLogPath) return;
    const std::string path = *options_.shotLogPath;
    logging_.start();
    const double seconds = logSeconds();
    const double half = seconds * 0.5;
    host_.after(half, [this] { pauseLogShot(); });
    host_.after(half + resumeAfterPauseSeconds, [this] { logging_.start(); });
    host_.after(seconds + resumeAfterPauseSeconds, [this, path] { finishLogShot(path); });
}

void ScreenshotRuns::pauseLogShot() {
    logging_.pause();
    host_.repaint();
}

void ScreenshotRuns::finishLogShot(const std::string& path) {
    // While the log still runs, the trend panel shows the live-log chart.
    // Never skipped: without a client area it fails the run.
    capturedMain(companionPath(path));
    const auto opened = logging_.stop();
    host_.after(settleSeconds, [this, weak = std::weak_ptr<RecordWindowController>(opened), path] {
        saveLogShotRecord(weak, path);
    });
}

void ScreenshotRuns::saveLogShotRecord(const std::weak_ptr<RecordWindowController>& opened,
                                       const std::string& path) {
    // A log that logged nothing opens no window: its image was asked for and
    // is missing, so the run fails.
    capturedRecord(opened, path);
    owner_.quit();
}

void ScreenshotRuns::failSafe() {
    failed_ = true;
    owner_.quit();
}

void ScreenshotRuns::capturedMain(const std::string& path) {
    if (!pictures_.captureMainView(content_, path)) failed_ = true;
}

void ScreenshotRuns::capturedRecord(const std::weak_ptr<RecordWindowController>& opened, const std::string& path) {
    const auto window = opened.lock();
    if (!window || !pictures_.captureRecordWindow(*window, path)) failed_ = true;
}
