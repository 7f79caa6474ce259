/*
 * Tests SoundDataset: the duration text, the suggested file name and other derived values, the
 * effective interval, the fallback for unknown zones, source raw names, and building a dataset
 * from a meter memory group, including refusal of an impossible date. The dataset helper fixes a
 * live, A-weighted, fast dataset with a 1 s log interval and no fixed interval; only the records,
 * zone and model vary.
 */
#include "core/meter/MemoryGroup.h"
#include "core/meter/MemoryImageError.h"
#include "core/records/SoundDataset.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace { namespace ZVR_UNIT_ID {

double instant(const char* iso) { return *LocalTime::parse(iso); }

SoundDataset dataset(std::vector<SoundRecord> records, std::string zone = "Asia/Taipei",
                     MeterModel model = MeterModel::zvr821) {
    return SoundDataset(model, DatasetSource::live, std::move(zone), std::nullopt, 1.0, FrequencyWeighting::a,
                        TimeWeighting::fast, LevelRange::med, std::move(records), "", "");
}

TEST(SoundDataset, DurationText) {
    // Seconds are rounded to whole seconds before splitting, so 59.5 gives 0:01:00 and 86399.5
    // gives 24:00:00, with hours never wrapped at a day. Negative values give 0:00:00.
    const std::pair<double, const char*> cases[] = {{3725.4, "1:02:05"}, {59.5, "0:01:00"},    {0, "0:00:00"},
                                                    {-5, "0:00:00"},     {360000, "100:00:00"}, {-0.4, "0:00:00"},
                                                    {86399.5, "24:00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(SoundDataset::durationText(seconds), text) << seconds;
}

TEST(SoundDatasetDeathTest, DurationTextOfNoNumberTraps) {
    // A NaN and a value too large for 64-bit seconds trap instead of producing text.
    EXPECT_DEATH(SoundDataset::durationText(std::nan("")), "finite");
    EXPECT_DEATH(SoundDataset::durationText(1e300), "64-bit");
}

TEST(SoundDataset, DerivedValues) {
    double t0 = instant("2026-03-14T09:30:05+08:00");
    SoundDataset empty = dataset({});
    // Without records the name is only the model. With records, the first record's time in the
    // dataset's zone is appended: 09:30:05 at +08:00 gives _20260314_093005.
    EXPECT_EQ(empty.suggestedFileName(), "ZVR-821");
    EXPECT_EQ(dataset({}, "Asia/Taipei", MeterModel::zvr820K).suggestedFileName(), "ZVR-820K");
    EXPECT_EQ(empty.startTime(), std::nullopt);
    EXPECT_EQ(empty.duration(), 0);

    SoundDataset one = dataset({SoundRecord(t0, 50.0)});
    EXPECT_EQ(one.suggestedFileName(), "ZVR-821_20260314_093005");
    EXPECT_EQ(one.duration(), 0);
    EXPECT_EQ(one.startTime(), t0);

    SoundDataset three = dataset({SoundRecord(t0, 50.0), SoundRecord(t0 + 1), SoundRecord(t0 + 2.5, 52.0)});
    // The duration is the last time minus the first; values keeps absent levels in their place;
    // the unit follows the weighting.
    EXPECT_EQ(three.duration(), 2.5);
    EXPECT_EQ(three.values(), (std::vector<std::optional<double>>{50.0, std::nullopt, 52.0}));
    EXPECT_EQ(three.unit(), "dBA");
    three.weighting = FrequencyWeighting::c;
    EXPECT_EQ(three.unit(), "dBC");

    // The file name follows the dataset's zone, not the process's.
    EXPECT_EQ(dataset({SoundRecord(t0)}, "UTC").suggestedFileName(), "ZVR-821_20260314_013005");
}

TEST(SoundDataset, EffectiveInterval) {
    SoundDataset d = dataset({});
    d.intervalSec = 2;
    d.logIntervalSec = 5;
    // A fixed interval wins over the log interval. hasNoFixedInterval turns true once intervalSec
    // is absent, even while a log interval remains.
    EXPECT_EQ(d.effectiveIntervalSec(), 2);
    EXPECT_FALSE(d.hasNoFixedInterval());
    d.intervalSec.reset();
    EXPECT_EQ(d.effectiveIntervalSec(), 5);
    EXPECT_TRUE(d.hasNoFixedInterval());
    d.logIntervalSec.reset();
    EXPECT_EQ(d.effectiveIntervalSec(), std::nullopt);
}

TEST(SoundDataset, UnknownZoneFallsBackToTheCurrentZone) {
    EXPECT_EQ(dataset({}, "Nowhere/Atlantis").timeZone(), LocalTime::currentZone());
    EXPECT_EQ(dataset({}, "Asia/Taipei").timeZone().identifier(), "Asia/Taipei");
}

TEST(SoundDataset, SourceRawValues) {
    EXPECT_EQ(rawValue(DatasetSource::live), "live");
    EXPECT_EQ(datasetSourceFromRaw("deviceMemory"), DatasetSource::deviceMemory);
    // Raw names match case-sensitively, so "Live" is refused.
    EXPECT_EQ(datasetSourceFromRaw("Live"), std::nullopt);
}

MemoryGroup group(std::uint8_t flags, int interval, std::vector<double> values,
                  DeviceDateTime start = DeviceDateTime{2026, 3, 14, 9, 30, 0}) {
    // Index 3 and address 0x140 are the values the refused-date test expects back in its error.
    MemoryGroup g;
    g.index = 3;
    g.address = 0x140;
    g.flags = flags;
    g.start = start;
    g.interval = RecordInterval(interval);
    g.values = std::move(values);
    return g;
}

TEST(SoundDataset, FromMemoryGroup) {
    TimeZone taipei = *LocalTime::zone("Asia/Taipei");
    double start = instant("2026-03-14T09:30:00+08:00");
    // Records are spaced by the group's interval from its start: 2 s gives start, +2 and +4. Flags
    // 0x18 give A weighting and fast, and 0x00 gives C and slow. A memory group gives no log
    // interval, range, title, note or annotations.
    SoundDataset d = SoundDataset::fromMemoryGroup(group(0x18, 2, {50.1, 50.2, 50.3}), MeterModel::zvr820K, taipei);
    EXPECT_EQ(d.records, (std::vector<SoundRecord>{SoundRecord(start, 50.1), SoundRecord(start + 2, 50.2),
                                                   SoundRecord(start + 4, 50.3)}));
    EXPECT_EQ(d.model, MeterModel::zvr820K);
    EXPECT_EQ(d.source, DatasetSource::deviceMemory);
    EXPECT_EQ(d.timeZoneIdentifier, "Asia/Taipei");
    EXPECT_EQ(d.weighting, FrequencyWeighting::a);
    EXPECT_EQ(d.timeWeighting, TimeWeighting::fast);
    EXPECT_EQ(d.intervalSec, 2);
    EXPECT_EQ(d.logIntervalSec, std::nullopt);
    EXPECT_EQ(d.range, std::nullopt);
    EXPECT_TRUE(d.title.empty() && d.note.empty() && d.annotations.empty());

    SoundDataset slow = SoundDataset::fromMemoryGroup(group(0x00, 2, {}), MeterModel::zvr821, taipei);
    EXPECT_EQ(slow.weighting, FrequencyWeighting::c);
    EXPECT_EQ(slow.timeWeighting, TimeWeighting::slow);
    EXPECT_TRUE(slow.records.empty());

    // With interval 0, every record is placed at the start time.
    SoundDataset still = SoundDataset::fromMemoryGroup(group(0x18, 0, {40, 41}), MeterModel::zvr821, taipei);
    EXPECT_EQ(still.intervalSec, 0);
    EXPECT_EQ(still.records[1].time, start);

    // Without a zone argument, the dataset takes the current zone.
    SoundDataset local = SoundDataset::fromMemoryGroup(group(0x18, 1, {40}), MeterModel::zvr821);
    EXPECT_EQ(local.timeZoneIdentifier, LocalTime::currentZone().identifier());
}

TEST(SoundDataset, MemoryGroupWithoutACalendarDateIsRefused) {
    try {
        // 31 February is not a calendar date, so the group is refused with a MemoryImageError
        // built from its address and index, rather than rolled over into March.
        SoundDataset::fromMemoryGroup(group(0x18, 2, {50}, DeviceDateTime{2026, 2, 31, 9, 30, 0}), MeterModel::zvr821,
                                      *LocalTime::zone("Asia/Taipei"));
        FAIL() << "31 February made a dataset";
    } catch (const MemoryImageError& error) {
        EXPECT_EQ(error, (MemoryImageError{MemoryImageError::Reason::badTime, 0x140 + 3, 3}));
    }
}

}}  // namespace ZVR_UNIT_ID
