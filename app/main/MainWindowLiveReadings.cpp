// The main window's live side: session reports on the UI thread, the trend
// and the device keys.
#include "app/main/MainWindowController.h"

#include "app/main/LiveTrend.h"
#include "app/main/MainViewControls.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"

void MainWindowController::handleSessionState(const MeterSession::State& state,
                                              const std::shared_ptr<MeterSession>& reporter) {
    if (!reporter || reporter != session) return;  // stopped or replaced since
    using State = MeterSession::State;
    if (const auto* connected = state.as<State::Connected>()) {
        content.connection = MainView::Connection::Connected{};
        content.model = connected->model;
        noResponseSince.reset();
    } else if (state.as<State::Failed>()) {
        // The failure's text is not shown: the port's name is.
        content.connection = MainView::Connection::OpenFailed{content.portName.value_or("")};
        content.reading.reset();
        if (!noResponseSince) noResponseSince = window_.now();
    } else if (state.as<State::Connecting>()) {
        content.connection = MainView::Connection::Connecting{};
    } else if (state.as<State::NoResponse>()) {
        content.connection = MainView::Connection::NoResponse{};
        content.reading.reset();
        if (!noResponseSince) noResponseSince = window_.now();
    }
    updateBlink();
    window_.repaint();
}

void MainWindowController::handleSample(const MeterSession::Sample& sample,
                                        const std::shared_ptr<MeterSession>& reporter) {
    if (!reporter || reporter != session) return;
    content.connection = MainView::Connection::Connected{};
    noResponseSince.reset();
    content.reading = sample.reading;
    content.settling = sample.settling;

    const double poll = content.pollInterval;
    const int gaps = lastSampleAt ? LiveTrend::gapEntries(*lastSampleAt, sample.time, poll) : 0;
    lastSampleAt = sample.time;
    LiveTrend::append(content.trend, gaps, sample.reading.value, poll);

    feedLogger(sample);
    updateBlink();

    ++sampleCount;
    // A screenshot run may end the program at this sample: nothing more is shown then.
    if (shots.sampleAccepted(sampleCount)) return;
    window_.repaint();
}

void MainWindowController::handleControlResult(MeterCommand command, const MeterLink::ControlResult& result,
                                               const std::shared_ptr<MeterSession>& reporter) {
    if (!reporter || reporter != session) return;
    if (std::holds_alternative<MeterLink::ControlResult::NotAccepted>(result.outcome)) {
        // The LCD keeps its last reading; the card names the key.
        std::string label(name(command));
        for (const auto& key : MainView::deviceKeys(content)) {
            if (key.command == command) {
                label = key.label;
                break;
            }
        }
        content.overlay = MainView::Overlay::Message{L10n::tr(StringKey::messageCommandTitle),
                                                      L10n::tr(StringKey::messageCommandBody, {label})};
    } else if (const MeterReading* reading = result.reading()) {
        content.reading = *reading;
    }
    updateBlink();
    window_.repaint();
}

void MainWindowController::pressDeviceKey(const std::string& id) {
    for (const auto& key : MainView::deviceKeys(content)) {
        if (key.id != id) continue;
        if (!MainView::isDeviceKeyEnabled(key.command, content) || !session) return;
        flashPressed(id);
        session->send(key.command);
        return;
    }
}
