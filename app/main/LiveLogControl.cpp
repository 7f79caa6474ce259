/*
 * Drives the live logger from the main window's commands and samples and mirrors its state into
 * MainWindowState. start either resumes the log or replaces logger_ with a fresh logger, whose
 * segments the new chart reads in place. feed passes samples on only while the log runs. stop
 * moves the segments out and opens them in a record window. The state must drop the chart before
 * the segments are handed over, because the chart reads them.
 */
#include "app/main/LiveLogControl.h"

#include "app/record/RecordWindowController.h"
#include "localtime/LocalTime.h"

#include <vector>

LiveLogControl::LiveLogControl(MainControlHost& host, RecordWindowOpening& windows, MainWindowState& state)
    : host_(host),
      windows_(windows),
      state_(state),
      logger_(LiveLogger::defaultIntervalSec, 0.25, LocalTime::currentZone().identifier()) {}

std::string LiveLogControl::unitText(const MeterReading* reading) {
    if (!reading) return "dBA";
    return reading->status.weighting() == FrequencyWeighting::a ? "dBA" : "dBC";
}

void LiveLogControl::start() {
    using State = LiveLogger::State;
    const MainView::Content& content = state_.content();
    // Any card over the window blocks starting and resuming.
    if (!content.overlay.isNone()) return;
    const bool paused = content.logState == State::paused;
    const bool canBegin = content.logState == State::stopped &&
                          content.connection.is<MainView::Connection::Connected>() && content.model;
    if (!paused && !canBegin) return;

    // The content's log state only gates this step; the logger's own state chooses between resume
    // and a fresh start.
    if (logger_.state == State::paused) {
        logger_.resume();
    } else {
        const TimeZone zone = LocalTime::currentZone();
        // The tolerance is half the poll interval: a poll of 0.5 s gives 0.25 s. The new chart
        // holds a reference to logger_.segments, which lives in this object.
        logger_ = LiveLogger(content.logInterval, content.pollInterval * toleranceOfPoll, zone.identifier());
        logger_.start(host_.now());
        state_.showLogBegun(LiveLogChart(
            SoundChartModel::live(content.logInterval, unitText(content.reading ? &*content.reading : nullptr), zone),
            logger_.segments));
    }
    state_.showLogState(logger_.state);
    host_.repaint();
}

void LiveLogControl::pause() {
    // Pausing a log that is not running changes nothing, but its state is still shown.
    if (logger_.state == LiveLogger::State::running) logger_.pause();
    state_.showLogState(logger_.state);
}

void LiveLogControl::feed(const MeterSession::Sample& sample) {
    const std::optional<MeterModel>& model = state_.content().model;
    if (logger_.state != LiveLogger::State::running || !model) return;
    // A sample the logger does not keep leaves the count and the display unchanged.
    if (!logger_.ingest(sample.reading, *model, sample.time)) return;
    // The logger's record holds the measured value, not the max or min the
    // display may show.
    state_.showLogRecord(static_cast<int>(logger_.sampleCount()), unitText(&sample.reading));
}

std::shared_ptr<RecordWindowController> LiveLogControl::stop() {
    if (logger_.state == LiveLogger::State::stopped) return nullptr;
    // A log without a recorded start takes the current time.
    const double startedAt = logger_.startedAt.value_or(host_.now());
    // The chart reads the segments, which go to the record window.
    state_.showLogStopped();
    std::vector<SoundDataset> segments = logger_.stopHandingOver();
    host_.repaint();
    // With no segments nothing opens, though the window already shows the log stopped.
    if (segments.empty()) return nullptr;

    // The first segment's model serves as the model of the whole log.
    const MeterModel model = segments.front().model;
    const bool numbered = segments.size() >= 2;
    std::vector<RecordView::Item> items;
    items.reserve(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Example: three segments are numbered 1, 2 and 3, while a single segment carries no
        // number.
        const std::optional<int> segmentIndex = numbered ? std::optional<int>(static_cast<int>(i + 1)) : std::nullopt;
        items.emplace_back(std::move(segments[i]), std::nullopt, segmentIndex);
    }
    return windows_.openRecordWindow(std::move(items), RecordView::Source::live(model, startedAt), 0);
}

void LiveLogControl::chooseInterval(std::int64_t index) {
    const auto& choices = LiveLogger::intervalChoices;
    // An index out of range is ignored, and the interval cannot change while a log runs or is
    // paused.
    if (index < 0 || index >= static_cast<std::int64_t>(choices.size())) return;
    if (logger_.state != LiveLogger::State::stopped) return;
    state_.keepLogInterval(choices[static_cast<std::size_t>(index)]);
    // A failed save keeps the interval for this run only.
    host_.savePreferences(state_.prefs());
}
