#include "app/main/ScreenshotRuns.h"

#include "app/main/DownloadControl.h"
#include "app/main/LiveLogControl.h"
#include "common/LastPathComponent.h"

#include <cmath>

ScreenshotRuns::ScreenshotRuns(MainControlHost& host, Options options, LiveLogControl& logging,
                               DownloadControl& download)
    : host_(host), options_(options), logging_(logging), download_(download) {}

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

void ScreenshotRuns::saveScreenshot() {
    if (!options_.shotPath) return;
    // Cleared first, so that the 10-s step and the 6th sample capture once.
    const std::string path = *options_.shotPath;
    options_.shotPath.reset();
    capturedMain(path);
    host_.quit();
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
    host_.quit();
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
    host_.quit();
}

void ScreenshotRuns::failSafe() {
    failed_ = true;
    host_.quit();
}

void ScreenshotRuns::capturedMain(const std::string& path) {
    if (!host_.captureMainView(path)) failed_ = true;
}

void ScreenshotRuns::capturedRecord(const std::weak_ptr<RecordWindowController>& opened, const std::string& path) {
    const auto window = opened.lock();
    if (!window || !host_.captureRecordWindow(*window, path)) failed_ = true;
}
