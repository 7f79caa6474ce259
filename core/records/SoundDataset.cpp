/*
 * Names dataset sources in both directions, builds a dataset from its fields, and derives from its
 * records the level list, start time, duration, zone, unit, file name and duration text. It also
 * turns a downloaded memory group into a dataset. Each derived value reads the shared records and
 * fields at call time, so it follows any later edit to them.
 */
#include "core/records/SoundDataset.h"

#include "common/Trap.h"
#include "core/meter/MemoryGroup.h"
#include "core/meter/MemoryImageError.h"
#include "common/RawValue.h"
#include "localtime/LocalTime.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <utility>

std::string_view rawValue(DatasetSource source) {
    switch (source) {
    case DatasetSource::live: return "live";
    case DatasetSource::deviceMemory: return "deviceMemory";
    }
    // Both named sources return inside the switch, so this is reached only by a value outside the
    // enumerators, such as one cast from an integer.
    trap("unknown dataset source");
}

std::optional<DatasetSource> datasetSourceFromRaw(std::string_view raw) {
    // The candidate list must name every enumerator; a source left out of it can never be parsed
    // back.
    return caseWithRawValue(std::array{DatasetSource::live, DatasetSource::deviceMemory}, raw,
                            [](DatasetSource source) { return rawValue(source); });
}

SoundDataset::SoundDataset(MeterModel model, DatasetSource source, std::string timeZoneIdentifier,
                           std::optional<double> intervalSec, std::optional<double> logIntervalSec,
                           FrequencyWeighting weighting, TimeWeighting timeWeighting, std::optional<LevelRange> range,
                           std::vector<SoundRecord> records, std::string title, std::string note)
    : model(model),
      source(source),
      timeZoneIdentifier(std::move(timeZoneIdentifier)),
      intervalSec(intervalSec),
      logIntervalSec(logIntervalSec),
      weighting(weighting),
      timeWeighting(timeWeighting),
      range(range),
      records(std::move(records)),
      title(std::move(title)),
      note(std::move(note)) {}

// Gaps stay absent in place, so index i always matches records[i]; the over and under flags are
// not carried.
std::vector<std::optional<double>> SoundDataset::values() const {
    std::vector<std::optional<double>> levels;
    levels.reserve(records.size());
    for (const SoundRecord& record : records) levels.push_back(record.value);
    return levels;
}

std::optional<double> SoundDataset::startTime() const {
    if (records.empty()) return std::nullopt;
    return records.front().time;
}

double SoundDataset::duration() const {
    if (records.empty()) return 0;
    // With a first time of 100.0 and a last of 160.5 the result is 60.5; a single record gives 0.
    return records.back().time - records.front().time;
}

TimeZone SoundDataset::timeZone() const {
    // An identifier the zone lookup does not know falls back to the machine's zone, so the result
    // can differ between machines.
    std::optional<TimeZone> zone = LocalTime::zone(timeZoneIdentifier);
    return zone ? *zone : LocalTime::currentZone();
}

std::string SoundDataset::unit() const { return ::unit(weighting); }

std::string SoundDataset::suggestedFileName() const {
    std::string name(rawValue(model));
    if (records.empty()) return name;
    // Appended piece by piece: GCC 12 at -O3 takes "_" + text for an
    // overlapping copy and stops the build.
    name += '_';
    name += LocalTime::format(records.front().time, LocalTime::Style::fileStamp, timeZone());
    return name;
}

std::string SoundDataset::durationText(double seconds) {
    ZVR_REQUIRE(std::isfinite(seconds), "a duration must be finite");
    // std::round takes halves away from zero: 59.5 becomes 60 and gives "0:01:00", and -0.4
    // becomes -0 and then 0.
    double rounded = std::round(seconds);
    // 2^63 is the first double past the signed 64-bit range.
    ZVR_REQUIRE(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0,
                "a duration must fit a 64-bit count of seconds");
    auto n = static_cast<std::int64_t>(rounded);
    // Negatives are clamped only after the range check, so a huge negative value still fails that
    // check.
    if (n < 0) n = 0;
    char text[48];
    // For 3725 seconds the hours are 1, the minutes 62 % 60 = 2 and the seconds 5, giving
    // "1:02:05"; hours are unpadded and may run past 99, and 48 bytes hold any 64-bit count.
    std::snprintf(text, sizeof text, "%" PRId64 ":%02d:%02d", n / 3600, static_cast<int>(n % 3600 / 60),
                  static_cast<int>(n % 60));
    return text;
}

SoundDataset SoundDataset::fromMemoryGroup(const MemoryGroup& group, MeterModel model,
                                           const std::optional<TimeZone>& zone) {
    TimeZone used = zone ? *zone : LocalTime::currentZone();
    std::optional<double> start = group.start.date(used);
    // The thrown error carries the group's index, so a caller can tell which group had the bad
    // start.
    if (!start) throw MemoryImageError{MemoryImageError::Reason::badTime, group.address + 3, group.index};
    auto interval = static_cast<double>(group.interval.seconds);
    std::vector<SoundRecord> records;
    records.reserve(group.values.size());
    for (std::size_t i = 0; i < group.values.size(); ++i)
        records.emplace_back(*start + static_cast<double>(i) * interval, group.values[i]);
    // The zone actually used is stored by identifier, so timeZone() later resolves the same zone
    // rather than the current one.
    return SoundDataset(model, DatasetSource::deviceMemory, used.identifier(), interval, std::nullopt,
                        group.weighting(), group.timeWeighting(), std::nullopt, std::move(records), "", "");
}
