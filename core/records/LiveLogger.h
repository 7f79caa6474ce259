#pragma once

#include "core/meter/MeterModel.h"
#include "core/records/LogIntervals.h"
#include "core/records/SoundDataset.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

struct MeterReading;

// Turns the stream of live readings into records: keeps one reading per
// logging interval and files it into the current segment. A change of model,
// frequency weighting or time weighting starts a new segment. It has no
// timer; readings arrive from outside and it only decides which to keep.
struct LiveLogger {
    enum class State { stopped, running, paused };

    static constexpr const std::array<double, 11>& intervalChoices = logIntervalChoices;
    static constexpr double defaultIntervalSec = defaultLogInterval;

    State state = State::stopped;
    double intervalSec;
    std::vector<SoundDataset> segments;  // since the last start, oldest first
    std::optional<double> startedAt;
    double tolerance;  // how much earlier than due a reading may come and still be taken
    std::optional<double> nextDue;
    std::set<std::size_t> rangeMixed;  // segments whose readings showed more than one range
    std::string timeZoneIdentifier;

    LiveLogger(double intervalSec, double tolerance, std::string timeZoneIdentifier);

    bool isActive() const { return state != State::stopped; }
    std::size_t sampleCount() const;
    std::optional<SoundRecord> lastRecord() const;

    // Only while stopped, and only a value above 0; the value is not checked
    // against intervalChoices.
    void setInterval(double seconds);

    void start(double t);
    void pause();
    void resume();
    // The segments that hold at least one record, in order.
    std::vector<SoundDataset> stop();
    // As stop, but the segments move to the caller instead of being copied:
    // the logger keeps none, and so no last record either.
    std::vector<SoundDataset> stopHandingOver();

    // True when a record was added: the logger runs, the reading is not
    // blank and it is due. The record holds t as a dataset file holds it
    // (MillisecondTimes), from its segment's first time.
    bool ingest(const MeterReading& reading, MeterModel model, double t);
};
