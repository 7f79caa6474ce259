#pragma once

#include "app/main/MainControlHost.h"
#include "app/main/MainWindowState.h"
#include "app/main/RecordWindowOpening.h"
#include "core/records/LiveLogger.h"
#include "serial/MeterSession.h"

#include <cstdint>
#include <memory>
#include <string>

class RecordWindowController;

// The main window's side of live logging: starts, pauses, resumes and stops
// the window's logger, feeds it the accepted samples, keeps the trend panel's
// live-log chart and count, keeps the chosen interval, and hands a stopped
// log to a new record window as an unsaved live log. It owns the logger and
// shows the log through the window's state. UI thread only.
class LiveLogControl {
public:
    // The logger's timing tolerance is this part of the poll interval.
    static constexpr double toleranceOfPoll = 0.5;

    LiveLogControl(MainControlHost& host, RecordWindowOpening& windows, MainWindowState& state);

    // Resumes a paused log, else starts a new one at the chosen interval with
    // a connected meter of known model; nothing while a card is shown.
    void start();
    // A running log becomes paused.
    void pause();
    // Ends the log; its segments with records open in one record window,
    // which is returned. None when nothing was logged or nothing ran.
    std::shared_ptr<RecordWindowController> stop();
    // Every accepted sample; the logger keeps one per interval. No repaint:
    // the sample handler repaints after it.
    void feed(const MeterSession::Sample& sample);
    // Index into LiveLogger::intervalChoices, while stopped: the interval of
    // the next start, saved with the preferences.
    void chooseInterval(std::int64_t index);

    // "dBA" or "dBC" after the reading's weighting; "dBA" without a reading.
    static std::string unitText(const MeterReading* reading);

    const LiveLogger& logger() const { return logger_; }

private:
    MainControlHost& host_;
    RecordWindowOpening& windows_;
    MainWindowState& state_;
    LiveLogger logger_;

    friend class MainWindowProbe;
};
