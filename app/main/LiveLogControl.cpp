#include "app/main/LiveLogControl.h"

#include "app/record/RecordWindowController.h"
#include "localtime/LocalTime.h"

#include <vector>

LiveLogControl::LiveLogControl(MainControlHost& host, RecordWindowOpening& windows, MainView::Content& content,
                               LiveLogger& logger, AppPreferences& prefs)
    : host_(host), windows_(windows), content_(content), logger_(logger), prefs_(prefs) {}

std::string LiveLogControl::unitText(const MeterReading* reading) {
    if (!reading) return "dBA";
    return reading->status.weighting() == FrequencyWeighting::a ? "dBA" : "dBC";
}

void LiveLogControl::start() {
    using State = LiveLogger::State;
    if (!content_.overlay.isNone()) return;
    const bool paused = content_.logState == State::paused;
    const bool canBegin = content_.logState == State::stopped &&
                          content_.connection.is<MainView::Connection::Connected>() && content_.model;
    if (!paused && !canBegin) return;

    if (logger_.state == State::paused) {
        logger_.resume();
    } else {
        const TimeZone zone = LocalTime::currentZone();
        logger_ = LiveLogger(content_.logInterval, content_.pollInterval * toleranceOfPoll, zone.identifier());
        logger_.start(host_.now());
        content_.logChart = LiveLogChart(
            SoundChartModel::live(content_.logInterval, unitText(content_.reading ? &*content_.reading : nullptr), zone),
            logger_.segments);
        content_.logCount = 0;
        content_.logElapsed = 0;
    }
    content_.logState = logger_.state;
    host_.repaint();
}

void LiveLogControl::pause() {
    if (logger_.state == LiveLogger::State::running) logger_.pause();
    content_.logState = logger_.state;
}

void LiveLogControl::feed(const MeterSession::Sample& sample) {
    if (logger_.state != LiveLogger::State::running || !content_.model) return;
    if (!logger_.ingest(sample.reading, *content_.model, sample.time)) return;
    if (content_.logChart) {
        // The logger's record holds the measured value, not the max or min
        // the display may show.
        content_.logChart->extend();
        content_.logChart->frame.unit = unitText(&sample.reading);
    }
    content_.logCount = static_cast<int>(logger_.sampleCount());
}

std::shared_ptr<RecordWindowController> LiveLogControl::stop() {
    if (logger_.state == LiveLogger::State::stopped) return nullptr;
    const double startedAt = logger_.startedAt.value_or(host_.now());
    // The chart reads the segments, which go to the record window.
    content_.logChart.reset();
    std::vector<SoundDataset> segments = logger_.stopHandingOver();
    content_.logState = LiveLogger::State::stopped;
    content_.logCount = 0;
    host_.repaint();
    if (segments.empty()) return nullptr;

    const MeterModel model = segments.front().model;
    const bool numbered = segments.size() >= 2;
    std::vector<RecordView::Item> items;
    items.reserve(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::optional<int> segmentIndex = numbered ? std::optional<int>(static_cast<int>(i + 1)) : std::nullopt;
        items.emplace_back(std::move(segments[i]), std::nullopt, segmentIndex);
    }
    return windows_.openRecordWindow(std::move(items), RecordView::Source::live(model, startedAt), 0);
}

void LiveLogControl::chooseInterval(std::int64_t index) {
    const auto& choices = LiveLogger::intervalChoices;
    if (index < 0 || index >= static_cast<std::int64_t>(choices.size())) return;
    if (logger_.state != LiveLogger::State::stopped) return;
    content_.logInterval = choices[static_cast<std::size_t>(index)];
    prefs_.logIntervalSec = content_.logInterval;
    // A failed save keeps the interval for this run only.
    host_.savePreferences(prefs_);
}
