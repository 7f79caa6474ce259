#pragma once

#include "core/chart/ChartAnnotation.h"
#include "core/meter/MeterModel.h"
#include "core/meter/MeterModes.h"
#include "core/records/SharedRecords.h"
#include "core/records/SoundRecord.h"
#include "localtime/TimeZone.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MemoryGroup;

enum class DatasetSource { live, deviceMemory };

// "live" / "deviceMemory"
std::string_view rawValue(DatasetSource source);
// Only an exact match names a source.
std::optional<DatasetSource> datasetSourceFromRaw(std::string_view raw);

// One record: its samples in time order, the meter and settings they were
// taken with, where they came from, the zone their times are shown in, and
// the user's title, note and marks. Nothing sorts the samples or checks
// their spacing; the producers deliver them in time order.
struct SoundDataset {
    MeterModel model;
    DatasetSource source;
    std::string timeZoneIdentifier;  // IANA identifier or fixed-offset name
    std::optional<double> intervalSec;     // fixed spacing, downloaded groups
    std::optional<double> logIntervalSec;  // interval chosen for a live log
    FrequencyWeighting weighting;
    TimeWeighting timeWeighting;
    std::optional<LevelRange> range;  // absent when unknown or changed during the record
    SharedRecords records;  // shared by copies until one of them edits them
    std::string title;
    std::string note;
    std::vector<ChartAnnotation> annotations;

    // Always starts without annotations.
    SoundDataset(MeterModel model, DatasetSource source, std::string timeZoneIdentifier,
                 std::optional<double> intervalSec, std::optional<double> logIntervalSec,
                 FrequencyWeighting weighting, TimeWeighting timeWeighting, std::optional<LevelRange> range,
                 std::vector<SoundRecord> records, std::string title, std::string note);

    std::vector<std::optional<double>> values() const;
    std::optional<double> startTime() const;
    // Last time minus first, not clamped; 0 without records.
    double duration() const;
    // The zone of timeZoneIdentifier, else LocalTime::currentZone().
    TimeZone timeZone() const;
    // "dBA" / "dBC"
    std::string unit() const;
    bool hasNoFixedInterval() const { return !intervalSec; }
    std::optional<double> effectiveIntervalSec() const { return intervalSec ? intervalSec : logIntervalSec; }
    // The model, then "_" and the first time as yyyyMMdd_HHmmss in the
    // dataset's zone when there are records; no extension.
    std::string suggestedFileName() const;

    // "h:mm:ss" of seconds rounded half away from zero, negative as 0, hours
    // not limited. A value that is not finite or whose rounding leaves the
    // 64-bit range is a programming error.
    static std::string durationText(double seconds);

    // The group's samples at start + i × interval, in the zone (else the
    // current zone). Throws MemoryImageError (badTime) when the calendar
    // forms no date from the group's start.
    static SoundDataset fromMemoryGroup(const MemoryGroup& group, MeterModel model,
                                        const std::optional<TimeZone>& zone = std::nullopt);

    friend bool operator==(const SoundDataset&, const SoundDataset&) = default;
};
