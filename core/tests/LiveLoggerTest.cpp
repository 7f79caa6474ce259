/*
 * Tests LiveLogger, which turns a stream of meter readings into logged records. Each ingest
 * decides from nextDue, on a fixed interval grid, whether to keep a reading. A change of settings
 * starts a new SoundDataset segment, and pause, resume, stop and start move the logger between its
 * states. The fixture starts a logger at time 0 before each test; feed ingests a reading for the
 * zvr821 model and returns whether it was kept. The tests also cover how segments are handed over,
 * spare capacity, range tracking and the over/under flags.
 */
#include "core/meter/MeterReading.h"
#include "core/records/LiveLogger.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

constexpr std::uint8_t aFast = 0x18;  // s1: A weighting, FAST
// These are s1 bits that the flags test sets alongside the weighting bits.
constexpr std::uint8_t overBit = 0x80, underBit = 0x40, maxMinBit = 0x04;

// A reading with the status bytes and measured value; its live, MAX and MIN
// levels differ from that value, so that storing any of them shows. Bytes 5
// and 6 of the frame are the value field, zero for a blank reading.
MeterReading reading(double value, std::uint8_t s1 = aFast, std::uint8_t s2 = 0x01, bool blank = false) {
    Bytes raw(15, 0x11);
    if (blank) raw[5] = raw[6] = 0;
    return MeterReading(MeterStatus(s1, s2), value + 0.3, value, value + 7.5, value - 7.5, DeviceClock{},
                        raw);
}

class LiveLoggerTest : public ::testing::Test {
protected:
    // One-second interval, Asia/Taipei zone. In the runs below, the second argument acts as an
    // early tolerance of 0.25 s.
    LiveLogger logger{1.0, 0.25, "Asia/Taipei"};
    void SetUp() override { logger.start(0); }
    bool feed(double t, const MeterReading& r = reading(60)) { return logger.ingest(r, MeterModel::zvr821, t); }
};

TEST_F(LiveLoggerTest, KeepsOneReadingPerIntervalOnAFixedGrid) {
    struct Step {
        double t;
        bool taken;
        std::optional<double> nextDue;
    };
    // Each step gives a reading's time, whether it is kept, and nextDue afterwards. A kept early
    // reading advances the grid by one slot, so 0.8 sets nextDue to 2, not 1.8. Up to 0.25 s early
    // is accepted (1.75 against 2), while 1.7499 against 2 is just outside. After falling behind,
    // the grid restarts from the late reading: 5.3 sets nextDue to 6.3, so 6.0 is too early.
    const std::vector<std::pair<const char*, std::vector<Step>>> runs = {
        {"half-second readings", {{0, true, 1}, {0.5, false, 1}, {1, true, 2}, {1.5, false, 2}, {2, true, 3}}},
        {"early within tolerance", {{0, true, 1}, {0.8, true, 2}, {1.3, false, 2}, {1.75, true, 3}}},
        {"fallen behind", {{0, true, 1}, {1, true, 2}, {5.3, true, 6.3}, {6.0, false, 6.3}, {6.05, true, 7.3}}},
        {"exactly at the tolerance edge", {{0, true, 1}, {0.75, true, 2}, {1.7499, false, 2}}},
    };
    for (const auto& [name, steps] : runs) {
        SCOPED_TRACE(name);
        // Restarting clears nextDue and the segments between runs.
        logger.start(0);
        for (const Step& step : steps) {
            EXPECT_EQ(feed(step.t), step.taken) << "t = " << step.t;
            EXPECT_EQ(logger.nextDue, step.nextDue) << "t = " << step.t;
        }
    }
}

TEST_F(LiveLoggerTest, IntervalsFromTheMenu) {
    for (double interval : {0.5, 2.0, 10.0, 600.0}) {
        LiveLogger l(interval, 0.25, "UTC");
        l.start(100);
        int taken = 0;
        // Readings every 0.5 s over 1200 s keep the first reading plus one per interval, for
        // example 1200/600 + 1 = 3. The second record falls exactly one interval after the start.
        for (int k = 0; k <= 2400; ++k) taken += l.ingest(reading(55), MeterModel::zvr821, 100 + k * 0.5);
        EXPECT_EQ(taken, static_cast<int>(1200 / interval) + 1) << interval;
        ASSERT_EQ(l.segments.size(), 1u);
        EXPECT_EQ(l.segments[0].logIntervalSec, interval);
        EXPECT_EQ(l.segments[0].records[1].time, 100 + interval);
    }
    EXPECT_EQ(LiveLogger::intervalChoices.size(), 11u);
    EXPECT_EQ(LiveLogger::intervalChoices.front(), 0.5);
    EXPECT_EQ(LiveLogger::defaultIntervalSec, 1.0);
}

TEST_F(LiveLoggerTest, BlankReadingsChangeNothing) {
    ASSERT_TRUE(feed(0));
    // A blank reading is refused and leaves nextDue at 1, so the real reading at 1.2, which is
    // late, is still kept.
    EXPECT_FALSE(feed(1, reading(0, aFast, 0x01, true)));
    EXPECT_EQ(logger.nextDue, 1);
    EXPECT_TRUE(feed(1.2));
    EXPECT_EQ(logger.sampleCount(), 2u);
}

TEST_F(LiveLoggerTest, StatesAndTheirTransitions) {
    EXPECT_TRUE(logger.isActive());
    ASSERT_TRUE(feed(0));
    logger.pause();
    EXPECT_EQ(logger.state, LiveLogger::State::paused);
    EXPECT_EQ(logger.nextDue, 1);
    // While paused, readings are refused and nextDue stays where it was.
    EXPECT_FALSE(feed(5));
    logger.pause();
    EXPECT_EQ(logger.state, LiveLogger::State::paused);
    logger.resume();
    // Resuming clears nextDue, so the grid restarts from the next reading.
    EXPECT_EQ(logger.nextDue, std::nullopt);
    EXPECT_TRUE(feed(5.1));  // the first reading after resuming is always taken
    logger.resume();
    EXPECT_EQ(logger.state, LiveLogger::State::running);

    // An interval change is ignored while the logger is running. After the stop it is accepted,
    // but zero and negative values are still ignored.
    logger.setInterval(5);
    EXPECT_EQ(logger.intervalSec, 1);
    std::vector<SoundDataset> segments = logger.stop();
    EXPECT_FALSE(logger.isActive());
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].records.size(), 2u);  // the pause shows as a gap
    // After a stop, ingest refuses readings. startedAt also stays.
    EXPECT_FALSE(feed(10));
    EXPECT_EQ(logger.lastRecord()->time, 5.1);  // kept until the next start
    EXPECT_EQ(logger.startedAt, 0);

    for (double bad : {0.0, -1.0}) logger.setInterval(bad);
    EXPECT_EQ(logger.intervalSec, 1);
    logger.setInterval(7.5);
    EXPECT_EQ(logger.intervalSec, 7.5);

    // Starting clears the segments and the last record, so an immediate stop returns nothing.
    logger.start(20);
    EXPECT_TRUE(logger.segments.empty());
    EXPECT_EQ(logger.lastRecord(), std::nullopt);
    EXPECT_TRUE(logger.stop().empty());
}

// The stop that hands the segments over gives what stop gives, in the very
// storage the logger filled, and leaves the logger stopped and empty.
TEST_F(LiveLoggerTest, HandingTheSegmentsOverMovesTheirRecords) {
    const std::uint8_t cFast = 0x10;
    // The first 2000 readings are A-weighted and the rest C-weighted, which gives two segments.
    // The copy is taken first so that stop's result can be compared with stopHandingOver's.
    for (int i = 0; i < 3000; ++i) feed(i, reading(60 + i % 7, i < 2000 ? aFast : cFast));
    LiveLogger copy = logger;
    std::vector<const SoundRecord*> storage;
    for (const SoundDataset& segment : logger.segments) storage.push_back(segment.records.data());

    const std::vector<SoundDataset> handed = logger.stopHandingOver();
    EXPECT_EQ(handed, copy.stop());
    ASSERT_EQ(handed.size(), storage.size());
    // Equal data pointers show that each records buffer was passed on without reallocation.
    for (std::size_t i = 0; i < handed.size(); ++i) EXPECT_EQ(handed[i].records.data(), storage[i]) << i;
    EXPECT_EQ(logger.state, LiveLogger::State::stopped);
    EXPECT_EQ(logger.nextDue, std::nullopt);
    EXPECT_TRUE(logger.segments.empty());
    EXPECT_EQ(logger.sampleCount(), 0u);
}

// A week's log at 0.5 s is about 10^6 records: their spare capacity stays
// below an eighth of them (a doubling vector holds up to as many again).
TEST_F(LiveLoggerTest, ALongSegmentKeepsLittleSpareCapacity) {
    // Checked after every ingest, so capacity must stay within an eighth plus 64 records at each
    // size reached, not only at the end.
    for (int i = 0; i < 300'000; ++i) {
        feed(i);
        const std::vector<SoundRecord>& records = logger.segments.back().records;
        ASSERT_LE(records.capacity(), records.size() + records.size() / 8 + 64) << i;
    }
}

TEST_F(LiveLoggerTest, SettingsChangesSplitSegments) {
    const std::uint8_t cFast = 0x10, aSlow = 0x08;
    // Changing the frequency weighting, the time weighting or the meter model each starts a
    // segment: six readings give five segments, and only the first two share settings.
    feed(0, reading(60, aFast));
    feed(1, reading(61, aFast));
    feed(2, reading(62, cFast));
    feed(3, reading(63, aSlow));
    feed(4, reading(64, aFast));
    logger.ingest(reading(65, aFast), MeterModel::zvr820K, 5);
    std::vector<SoundDataset> segments = logger.stop();
    ASSERT_EQ(segments.size(), 5u);
    ASSERT_EQ(segments[0].records.size(), 2u);
    EXPECT_EQ(segments[0].records[1].value, 61);
    EXPECT_EQ(segments[4].records[0].value, 65);
    EXPECT_EQ(segments[1].weighting, FrequencyWeighting::c);
    EXPECT_EQ(segments[2].timeWeighting, TimeWeighting::slow);
    EXPECT_EQ(segments[3].weighting, FrequencyWeighting::a);
    EXPECT_EQ(segments[4].model, MeterModel::zvr820K);
    // Every segment is marked live, with a log interval of 1 s, no device interval and the
    // logger's zone. sampleCount counts records across all segments.
    for (const SoundDataset& s : segments) {
        EXPECT_EQ(s.source, DatasetSource::live);
        EXPECT_EQ(s.intervalSec, std::nullopt);
        EXPECT_EQ(s.logIntervalSec, 1.0);
        EXPECT_EQ(s.timeZoneIdentifier, "Asia/Taipei");
    }
    EXPECT_EQ(logger.sampleCount(), 6u);
}

TEST_F(LiveLoggerTest, ARangeChangeLeavesTheSegmentWithoutRangeForGood) {
    const std::uint8_t lo = 0x00, med = 0x01;
    // A range change does not split the segment. Instead the range becomes nullopt and stays so
    // after lo returns, and the segment's index 0 goes into rangeMixed.
    feed(0, reading(60, aFast, lo));
    EXPECT_EQ(logger.segments[0].range, LevelRange::lo);
    feed(1, reading(60, aFast, med));
    feed(2, reading(60, aFast, lo));
    ASSERT_EQ(logger.segments.size(), 1u);
    EXPECT_EQ(logger.segments[0].range, std::nullopt);
    EXPECT_EQ(logger.rangeMixed, std::set<std::size_t>{0});
}

TEST_F(LiveLoggerTest, FlagsOfHeldAndCurrentLevels) {
    struct Case {
        double value;
        std::uint8_t s1, s2;
        bool over, under;
    };
    // For held MAX/MIN readings, the flags follow the value against the range's limits, not s1's
    // bits. With the medium code, 101 is over and 49.9 under, while 100 and 50 are neither. With
    // the auto code, even 200 raises nothing. When maxMinBit is clear or s2 is currentMed, s1's
    // over and under bits are copied as they are.
    const std::uint8_t maxMed = 0x04 | 0x01, minMed = 0x08 | 0x01, maxAuto = 0x04 | 0x03, currentMed = 0x0C | 0x01;
    const Case cases[] = {
        {101.0, aFast | maxMinBit | underBit, maxMed, true, false},
        {49.9, aFast | maxMinBit | overBit, minMed, false, true},
        {100.0, aFast | maxMinBit | overBit, maxMed, false, false},
        {50.0, aFast | maxMinBit | underBit, maxMed, false, false},
        {200.0, aFast | maxMinBit | overBit, maxAuto, false, false},
        {81.0, aFast | maxMinBit, 0x04 | 0x00, true, false},
        {131.0, aFast | maxMinBit, 0x04 | 0x02, true, false},
        {79.0, aFast | maxMinBit, 0x08 | 0x02, false, true},
        {60.0, aFast | maxMinBit | overBit, currentMed, true, false},
        {60.0, aFast | underBit, 0x01, false, true},
        {60.0, aFast | overBit | underBit, 0x01, true, true},
    };
    double t = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(feed(t, reading(c.value, c.s1, c.s2)));
        SoundRecord record = *logger.lastRecord();
        EXPECT_EQ(record.value, c.value);
        EXPECT_EQ(record.over, c.over) << c.value << " s2 " << int(c.s2);
        EXPECT_EQ(record.under, c.under) << c.value << " s2 " << int(c.s2);
        t += 1;
    }
}

}}  // namespace ZVR_UNIT_ID
