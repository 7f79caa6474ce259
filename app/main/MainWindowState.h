#pragma once

#include "app/main/LiveLogChart.h"
#include "app/main/MainViewCaches.h"
#include "app/main/MainViewContent.h"
#include "core/records/LiveLogger.h"
#include "core/settings/AppPreferences.h"
#include "serial/MeterSession.h"

#include <memory>
#include <optional>
#include <string>

// The main window's state as its units see it: read whole, changed only
// through these operations. The controller is this state and its owner: it
// changes the fields itself, and what follows from them (the blink) it keeps
// right in one place.
class MainWindowState {
public:
    explicit MainWindowState(AppPreferences prefs);

    const MainView::Content& content() const { return content_; }
    const AppPreferences& prefs() const { return prefs_; }
    // None while the port search runs.
    const std::shared_ptr<MeterSession>& session() const { return session_; }
    // The system window's title: the program's name, in every language.
    static std::string systemTitle();
    // What the paints keep beside the content; handed to each paint, which may write it.
    MainView::Caches& paintCaches() { return caches_; }

    // ---- Cards and menus ----
    void showCard(MainView::Overlay card);
    void closeAllMenus();
    // The download card's progress and its cancelling; nothing without the card.
    void showDownloadProgress(int received, std::optional<int> total);
    void showDownloadCancelling();

    // ---- The live log in the trend panel ----
    // A new log: its chart, no records, no time run yet, nothing kept of an earlier chart's paints.
    void showLogBegun(LiveLogChart chart);
    void showLogState(LiveLogger::State state);
    // The logger took a record: the chart reads it, labelled with the unit.
    void showLogRecord(int count, const std::string& unit);
    // Drops the chart before the logger hands its segments on.
    void showLogStopped();

    // ---- Choices kept in the preferences (the caller saves them) ----
    void keepLogInterval(double seconds);
    void rememberLanguage(std::optional<std::string> code);

protected:
    ~MainWindowState() = default;

    MainView::Content content_;
    MainView::Caches caches_;
    AppPreferences prefs_;
    std::shared_ptr<MeterSession> session_;
};
