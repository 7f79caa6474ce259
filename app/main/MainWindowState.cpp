/*
 * Holds the main window's content, paint caches and preferences, and changes them through small
 * operations that each write only their own fields. The download operations change the overlay
 * only while it is the download card, so a progress report that arrives after the card is gone
 * changes nothing. Beginning a log and stopping one both reset the paint caches, so no paint state
 * from an earlier chart carries over to the next.
 */
#include "app/main/MainWindowState.h"

#include "core/settings/AppInfo.h"

MainWindowState::MainWindowState(AppPreferences prefs) : prefs_(std::move(prefs)) {}

void MainWindowState::showCard(MainView::Overlay card) { content_.overlay = std::move(card); }

void MainWindowState::closeAllMenus() { MainView::closeAllMenus(content_); }

void MainWindowState::showDownloadProgress(int received, std::optional<int> total) {
    auto* card = content_.overlay.as<MainView::Overlay::Download>();
    if (!card) return;
    card->received = received;
    card->total = total;
}

void MainWindowState::showDownloadCancelling() {
    if (auto* card = content_.overlay.as<MainView::Overlay::Download>()) card->cancelling = true;
}

std::string MainWindowState::systemTitle() {
    return std::string(AppInfo::name);
}

void MainWindowState::showLogBegun(LiveLogChart chart) {
    content_.logChart = std::move(chart);
    content_.logCount = 0;
    content_.logElapsed = 0;
    caches_ = {};
}

void MainWindowState::showLogState(LiveLogger::State state) { content_.logState = state; }

void MainWindowState::showLogRecord(int count, const std::string& unit) {
    if (content_.logChart) {
        // The chart is extended to take in the new record and relabelled, but only while a log
        // chart exists; the count is updated either way.
        content_.logChart->extend();
        content_.logChart->frame.unit = unit;
    }
    content_.logCount = count;
}

void MainWindowState::showLogStopped() {
    content_.logChart.reset();
    caches_ = {};
    content_.logState = LiveLogger::State::stopped;
    content_.logCount = 0;
}

void MainWindowState::keepLogInterval(double seconds) {
    content_.logInterval = seconds;
    // The interval is written to both the shown content and the preferences, so the next save
    // keeps it.
    prefs_.logIntervalSec = seconds;
}

void MainWindowState::rememberLanguage(std::optional<std::string> code) { prefs_.languageCode = std::move(code); }
