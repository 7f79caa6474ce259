#include "core/records/LiveLogger.h"

#include "core/meter/MeterReading.h"
#include "core/records/MillisecondTimes.h"

#include <utility>

namespace {

// While the meter shows a held MAX or MIN level its over and under bits
// describe the held level, so the measured value is judged against the
// range's limits instead.
struct Flags {
    bool over = false;
    bool under = false;
};

Flags heldValueFlags(LevelRange range, double value) {
    switch (range) {
    case LevelRange::lo: return {value > 80, value < 30};
    case LevelRange::med: return {value > 100, value < 50};
    case LevelRange::hi: return {value > 130, value < 80};
    case LevelRange::auto_: return {};
    }
    return {};
}

// A week's log holds about 10^6 records, and a vector that doubles holds
// up to as many again unused; growing by an eighth keeps that below 13 %,
// and each record is still moved a bounded number of times on average.
void appendRecord(std::vector<SoundRecord>& records, const SoundRecord& record) {
    if (records.size() == records.capacity()) records.reserve(records.size() + records.size() / 8 + 64);
    records.push_back(record);
}

}  // namespace

LiveLogger::LiveLogger(double intervalSec, double tolerance, std::string timeZoneIdentifier)
    : intervalSec(intervalSec), tolerance(tolerance), timeZoneIdentifier(std::move(timeZoneIdentifier)) {}

std::size_t LiveLogger::sampleCount() const {
    std::size_t count = 0;
    for (const SoundDataset& segment : segments) count += segment.records.size();
    return count;
}

std::optional<SoundRecord> LiveLogger::lastRecord() const {
    if (segments.empty() || segments.back().records.empty()) return std::nullopt;
    return segments.back().records.back();
}

void LiveLogger::setInterval(double seconds) {
    if (state == State::stopped && seconds > 0) intervalSec = seconds;
}

void LiveLogger::start(double t) {
    segments.clear();
    rangeMixed.clear();
    nextDue.reset();
    startedAt = t;
    state = State::running;
}

void LiveLogger::pause() {
    if (state == State::running) state = State::paused;
}

void LiveLogger::resume() {
    if (state != State::paused) return;
    nextDue.reset();
    state = State::running;
}

std::vector<SoundDataset> LiveLogger::stop() {
    state = State::stopped;
    nextDue.reset();
    std::vector<SoundDataset> kept;
    for (const SoundDataset& segment : segments)
        if (!segment.records.empty()) kept.push_back(segment);
    return kept;
}

std::vector<SoundDataset> LiveLogger::stopHandingOver() {
    state = State::stopped;
    nextDue.reset();
    std::vector<SoundDataset> kept;
    for (SoundDataset& segment : segments)
        if (!segment.records.empty()) kept.push_back(std::move(segment));
    segments.clear();
    return kept;
}

bool LiveLogger::ingest(const MeterReading& reading, MeterModel model, double t) {
    if (state != State::running) return false;
    if (reading.isBlank()) return false;
    if (nextDue && t < *nextDue - tolerance) return false;

    const MeterStatus& status = reading.status;
    double value = reading.value;
    std::optional<MaxMinDisplay> display = status.maxMinDisplay();
    Flags flags = display == MaxMinDisplay::max || display == MaxMinDisplay::min
                      ? heldValueFlags(status.range(), value)
                      : Flags{status.over(), status.under()};

    FrequencyWeighting weighting = status.weighting();
    TimeWeighting timeWeighting = status.timeWeighting();
    const bool continues = !segments.empty() && segments.back().model == model &&
                           segments.back().weighting == weighting && segments.back().timeWeighting == timeWeighting;
    SoundDataset* segment = continues ? &segments.back() : nullptr;
    // The record takes t as the saved file will hold it, so that what the
    // window shows and exports is what a save keeps; the schedule below
    // stays on the session's own times.
    const double time = segment ? MillisecondTimes::held(t, segment->records.front().time) : MillisecondTimes::start(t);
    SoundRecord record(time, value, flags.over, flags.under);
    if (segment) {
        appendRecord(segment->records.edit(), record);
        std::size_t index = segments.size() - 1;
        if (segment->range != status.range()) rangeMixed.insert(index);
        if (rangeMixed.count(index)) segment->range.reset();
    } else {
        segments.emplace_back(model, DatasetSource::live, timeZoneIdentifier, std::nullopt, intervalSec, weighting,
                              timeWeighting, status.range(), std::vector<SoundRecord>{record}, "", "");
    }

    double due = (nextDue ? *nextDue : t) + intervalSec;
    if (due < t) due = t + intervalSec;
    nextDue = due;
    return true;
}
