// The main window's live side: session reports on the UI thread, the trend
// and the device keys.
#include "app/main/MainWindowController.h"

#include "app/main/LiveTrend.h"
#include "app/main/MainViewControls.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"

// Maps each session state onto the content's connection card. Connected takes the model and clears
// the no-response clock. Connecting leaves the reading and that clock as they are.
void MainWindowController::handleSessionState(const MeterSession::State& state,
                                              const std::shared_ptr<MeterSession>& reporter) {
    if (!reporter || reporter != session_) return;  // stopped or replaced since
    using State = MeterSession::State;
    if (const auto* connected = state.as<State::Connected>()) {
        content_.connection = MainView::Connection::Connected{};
        content_.model = connected->model;
        noResponseSince_.reset();
    } else if (state.as<State::Failed>()) {
        // The failure's text is not shown: the port's name is.
        content_.connection = MainView::Connection::OpenFailed{content_.portName.value_or("")};
        content_.reading.reset();
        // The clock is set only when it is empty, so repeated Failed or NoResponse reports keep
        // the moment the meter first went quiet rather than restarting it.
        if (!noResponseSince_) noResponseSince_ = window_.now();
    } else if (state.as<State::Connecting>()) {
        content_.connection = MainView::Connection::Connecting{};
    } else if (state.as<State::NoResponse>()) {
        content_.connection = MainView::Connection::NoResponse{};
        content_.reading.reset();
        if (!noResponseSince_) noResponseSince_ = window_.now();
    }
    repaint();
}

// A sample is proof that the link works, so it sets Connected and clears the no-response clock
// even when no Connected state report came before it.
void MainWindowController::handleSample(const MeterSession::Sample& sample,
                                        const std::shared_ptr<MeterSession>& reporter) {
    if (!reporter || reporter != session_) return;
    content_.connection = MainView::Connection::Connected{};
    noResponseSince_.reset();
    content_.reading = sample.reading;
    content_.settling = sample.settling;

    const double poll = content_.pollInterval;
    // The number of gap entries comes from the previous sample's time and this one's at the poll
    // interval. The first sample has no previous time and gets 0. lastSampleAt_ must be updated
    // only after this, or the gap would always be measured against itself.
    const int gaps = lastSampleAt_ ? LiveTrend::gapEntries(*lastSampleAt_, sample.time, poll) : 0;
    lastSampleAt_ = sample.time;
    LiveTrend::append(content_.trend, gaps, sample.reading.value, poll);

    feedLogger(sample);

    // The count goes up before the screenshot check, so the run sees this sample's number.
    ++sampleCount_;
    // A screenshot run may end the program at this sample: nothing more is shown then.
    if (shots_.sampleAccepted(sampleCount_)) return;
    repaint();
}

// A NotAccepted outcome puts up a message card naming the key. An accepted result that carries a
// reading replaces the shown reading. Any other result only repaints.
void MainWindowController::handleControlResult(MeterCommand command, const MeterLink::ControlResult& result,
                                               const std::shared_ptr<MeterSession>& reporter) {
    if (!reporter || reporter != session_) return;
    if (std::holds_alternative<MeterLink::ControlResult::NotAccepted>(result.outcome)) {
        // The LCD keeps its last reading; the card names the key.
        std::string label(name(command));
        for (const auto& key : MainView::deviceKeys(content_)) {
            if (key.command == command) {
                label = key.label;
                break;
            }
        }
        content_.overlay = MainView::Overlay::Message{L10n::tr(StringKey::messageCommandTitle),
                                                      L10n::tr(StringKey::messageCommandBody, {label})};
    } else if (const MeterReading* reading = result.reading()) {
        content_.reading = *reading;
    }
    repaint();
}

// An unknown id does nothing. A disabled key, or having no session, returns before the flash, so
// the flash is shown only for a command that is actually sent.
void MainWindowController::pressDeviceKey(const std::string& id) {
    for (const auto& key : MainView::deviceKeys(content_)) {
        if (key.id != id) continue;
        if (!MainView::isDeviceKeyEnabled(key.command, content_) || !session_) return;
        flashPressed(id);
        session_->send(key.command);
        return;
    }
}
