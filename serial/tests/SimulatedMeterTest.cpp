/*
 * Drives SimulatedMeter directly through its transport interface: the test writes command frames
 * and reads the replies back with a zero time-out, so each read returns only what is already
 * queued. The fixture controls the meter's clock through now, in seconds, and its sound level
 * through level. Together they cover the model reply and reading frames, controls and their
 * echoes, max/min stepping, frame splitting and garbage handling, the block-by-block memory
 * transfer and its expiry, power cycling, recording into groups up to the size cap, clock
 * clamping, models without a logger, closed-port errors and loading an image.
 */
#include "serial/SimulatedMeter.h"

#include "core/meter/AFrameCodec.h"
#include "core/meter/CommandFrame.h"
#include "core/meter/MeterCatalog.h"
#include "serial/MemoryDownload.h"
#include "serial/SerialError.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

struct SimulatedMeterFixture : ::testing::Test {
    // Seconds read by the meter's clock callback; tests move time by adding to it.
    double now = 1795078800.0;  // 2026-11-19 09:00:00 UTC
    double level = 45.0;
    SimulatedMeter meter{MeterModel::zvr821, {}, [this] { return now; }};

    void SetUp() override {
        // The level callback ignores its argument, so every reading reports whatever level holds
        // at that moment.
        meter.setLevel([this](double) { return level; });
        meter.open();
    }

    Bytes send(char letter) {
        meter.write(CommandFrame::build(static_cast<std::uint8_t>(letter), meter.frameLength()));
        // A 1000-byte read with no time-out drains the whole reply, whatever its length.
        return meter.read(1000, 0);
    }

    MeterReading reading() {
        const auto bytes = send('A');
        return AFrameCodec::decode(bytes);
    }

    Bytes frame(char letter) const {
        return CommandFrame::build(static_cast<std::uint8_t>(letter), meter.frameLength());
    }
};

TEST_F(SimulatedMeterFixture, AnswersTheModelCommandWithItsCode) {
    meter.write(frame('K'));
    // The reply is the profile's model code followed by a carriage return (0x0D). The next read
    // returns empty, so nothing extra was queued.
    const auto& code = MeterCatalog::profile(MeterModel::zvr821).modelCode;
    Bytes expected(code.begin(), code.end());
    expected.push_back(0x0D);
    EXPECT_EQ(meter.read(4, 400), expected);
    EXPECT_EQ(meter.read(100, 400), Bytes{});
}

TEST_F(SimulatedMeterFixture, ReadingFrameCarriesStatusLevelsAndRangeBits) {
    auto r = reading();
    // The status reflects the level: 45 dB sets s1 bit 0x40 alongside 0x1A, with s2 at 0xE1.
    EXPECT_EQ(r.status, MeterStatus(0x1A | 0x40, 0xE1));  // 45 dB lies below med's 50
    EXPECT_DOUBLE_EQ(r.value, 45.0);
    EXPECT_DOUBLE_EQ(r.live, 45.3);
    EXPECT_EQ(r.clock.second, 0);

    // The value is given in tenths, so 101.04 reads as 101.0. The loud level sets bit 0x80 instead
    // of 0x40.
    level = 101.04;
    r = reading();
    EXPECT_EQ(r.status.s1, 0x1A | 0x80);
    EXPECT_DOUBLE_EQ(r.value, 101.0);

    level = 52.0;
    // One C toggles C weighting, which adds 12 dB (52 reads as 64); a second C restores A
    // weighting and 52.
    send('C');
    r = reading();
    EXPECT_DOUBLE_EQ(r.value, 64.0);
    EXPECT_EQ(r.status.weighting(), FrequencyWeighting::c);
    send('C');
    EXPECT_DOUBLE_EQ(reading().value, 52.0);
}

TEST_F(SimulatedMeterFixture, ControlsEchoAndChangeTheStatus) {
    // A control is answered by an echo of its own frame. F clears bit 0x10, which the starting s1
    // of 0x1A had set.
    EXPECT_EQ(send('F'), frame('F'));
    EXPECT_EQ(meter.s1() & 0x10, 0);
    // L steps the two low s2 bits through four values, so four presses return to 1; a lowercase l
    // steps them once more, to 2.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(send('L'), frame('L'));
    EXPECT_EQ(meter.s2() & 0x03, 1);  // med again
    send('l');
    EXPECT_EQ(meter.s2() & 0x03, 2);
}

TEST_F(SimulatedMeterFixture, MaxMinStepsAndKeepsTheLastValuesWhenLeft) {
    // Entering max/min at 60 and then reading at 70 and 55 leaves max 70 and min 55. Each further
    // M steps the display from max to min to current and back to max.
    level = 60.0;
    send('M');
    level = 70.0;
    EXPECT_EQ(reading().status.maxMinDisplay(), MaxMinDisplay::max);
    level = 55.0;
    auto r = reading();
    EXPECT_EQ(r.maxValue, 70.0);
    EXPECT_EQ(r.minValue, 55.0);
    EXPECT_DOUBLE_EQ(r.displayValue(), 70.0);
    send('M');
    EXPECT_EQ(reading().status.maxMinDisplay(), MaxMinDisplay::min);
    send('M');
    EXPECT_EQ(reading().status.maxMinDisplay(), MaxMinDisplay::current);
    send('M');
    EXPECT_EQ(reading().status.maxMinDisplay(), MaxMinDisplay::max);

    send('N');
    level = 40.0;
    r = reading();
    EXPECT_FALSE(r.status.maxMinMode());
    const auto& raw = r.raw;
    // After N the frame still holds the last extremes in tenths: 0x02BC is 700, which is 70.0, and
    // 0x0226 is 550, which is 55.0.
    EXPECT_EQ(Bytes(raw.begin() + 7, raw.begin() + 11), (Bytes{0x02, 0xBC, 0x02, 0x26}));  // 70.0, 55.0
}

TEST_F(SimulatedMeterFixture, SplitsAndJoinsFramesAndDropsGarbage) {
    Bytes two = frame('F');
    const Bytes k = frame('K');
    two.insert(two.end(), k.begin(), k.end());
    // Two frames in one write are answered in order: the F echo, then the model reply.
    meter.write(two);
    Bytes expected = frame('F');
    expected.insert(expected.end(), {'3', '2', '2', 0x0D});
    EXPECT_EQ(meter.read(100, 0), expected);

    const Bytes f = frame('F');
    // Half a frame produces no reply until the rest arrives; then the joined frame is echoed.
    meter.write(Bytes(f.begin(), f.begin() + 3));
    EXPECT_TRUE(meter.read(100, 0).empty());
    meter.write(Bytes(f.begin() + 3, f.end()));
    EXPECT_EQ(meter.read(100, 0), f);

    Bytes bad = frame('K');
    // A corrupted byte in the first frame makes the meter drop the whole write, including the
    // valid K frame behind it.
    bad[3] = 0x01;
    bad.insert(bad.end(), k.begin(), k.end());
    meter.write(bad);
    EXPECT_TRUE(meter.read(100, 0).empty());
}

TEST_F(SimulatedMeterFixture, ServesTheDemoMemoryBlockByBlock) {
    SimulatedMeter demo(MeterModel::zvr821, SimulatedMeter::demoMemory(), [this] { return now; });
    demo.open();
    demo.write(frame('P'));
    auto first = demo.read(200, 0);
    // P is echoed (8 bytes) and followed by block 0 (65 bytes). The first 64 bytes of each block
    // are image data.
    ASSERT_EQ(first.size(), 8u + 65u);
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 8), frame('P'));
    const Bytes block0(first.begin() + 8, first.end());
    EXPECT_TRUE(MemoryDownload::isValidBlock(block0));
    // The directory in block 0 describes the three demo groups; its end address 0x15CF matches the
    // last group's end.
    const auto directory = MemoryDirectory::initFromRaw(block0);
    EXPECT_EQ(directory->groupCount, 3);
    EXPECT_EQ(directory->endAddress, 0x15CF);
    EXPECT_EQ(directory->currentInterval, RecordInterval(1));
    EXPECT_EQ(directory->modelTag(), (Bytes{0x1A, 0x22}));

    Bytes image(block0.begin(), block0.begin() + 64);
    // While a transfer runs, a reading command gets no reply.
    demo.write(frame('A'));  // ignored during the transfer
    EXPECT_TRUE(demo.read(100, 0).empty());
    // Each y requests the next block. At block 40, n makes the meter resend the same block, so the
    // image still collects 88 blocks of 64 bytes.
    for (int i = 1; i < 88; ++i) {
        demo.write(frame('y'));
        auto block = demo.read(100, 0);
        ASSERT_TRUE(MemoryDownload::isValidBlock(block)) << i;
        if (i == 40) {
            demo.write(frame('n'));
            EXPECT_EQ(demo.read(100, 0), block);
        }
        image.insert(image.end(), block.begin(), block.begin() + 64);
    }
    demo.write(frame('y'));
    // A y after the last block gets nothing, and the transfer is over.
    EXPECT_TRUE(demo.read(100, 0).empty());
    EXPECT_FALSE(demo.transfer().has_value());
    EXPECT_EQ(MemoryImage::parse(image).groups, SimulatedMeter::demoMemory());
}

TEST_F(SimulatedMeterFixture, AnIdleTransferIsAbandonedLikeAPowerCycle) {
    meter.write(frame('P'));
    meter.purge();
    // After 4 s without a block, expireTransfer reports true.
    now += 4;
    EXPECT_TRUE(meter.expireTransfer());
    now += 1;
    // The first reading afterwards is blank with zero value and shows auto power off; the next
    // reading is normal again.
    send('N');  // 5 s without a block: this command abandons the transfer and is handled
    const auto r = reading();
    EXPECT_DOUBLE_EQ(r.value, 0.0);
    EXPECT_TRUE(r.isBlank());
    EXPECT_TRUE(r.status.autoPowerOff());
    EXPECT_FALSE(reading().isBlank());
}

TEST_F(SimulatedMeterFixture, PowerCyclesAndRestarts) {
    meter.setPowered(false);
    // An unpowered meter answers nothing, not even the model command.
    EXPECT_TRUE(send('K').empty());
    meter.setPowered(true);
    EXPECT_TRUE(reading().isBlank());
    // A restart also gives a blank reading, but with auto power off cleared. status() packs s1 in
    // the low byte and s2 in the high byte, so s1 is 0x18: bit 0x02 is cleared.
    meter.restart(true);
    const auto r = reading();
    EXPECT_TRUE(r.isBlank());
    EXPECT_FALSE(r.status.autoPowerOff());
    EXPECT_EQ(meter.status(), 0x1A - 0x02 + (0xE1 << 8));
}

TEST_F(SimulatedMeterFixture, RecordingBecomesAGroup) {
    // E is echoed and sets bit 0x01; a second E ends the recording.
    EXPECT_EQ(send('E'), frame('E'));
    EXPECT_TRUE(meter.s1() & 0x01);
    now += 10;
    send('E');
    EXPECT_FALSE(meter.s1() & 0x01);
    ASSERT_EQ(meter.memory().size(), 1u);
    const auto group = meter.memory()[0];
    EXPECT_EQ(group.index, 1);
    EXPECT_EQ(group.address, 0x100);
    // 10 s at a 1 s interval stores 11 values, counting both ends. The group flags keep s1 bits
    // 0x3E and add 0x40; the first group starts at 0x100.
    EXPECT_EQ(group.values.size(), 11u);
    EXPECT_EQ(group.flags, (0x1A & 0x3E) | 0x40);
    EXPECT_EQ(group.interval, RecordInterval(1));

    send('E');
    now += 4;
    send('E');
    ASSERT_EQ(meter.memory().size(), 2u);
    EXPECT_EQ(meter.memory()[1].index, 2);
    // The next recording gets index 2 and starts on the address right after the first group ends.
    EXPECT_EQ(meter.memory()[1].address, group.endAddress() + 1);
}

TEST_F(SimulatedMeterFixture, ARecordingStopsWithMemoryFullAtTheLargestGroup) {
    send('E');
    // With the clock jumped far ahead, the next reading closes the recording. Bit 0x01 clears, s2
    // bit 0x10 is set and the group is capped at 65535 values.
    now += 1e9;  // far more samples than a group holds
    reading();
    EXPECT_FALSE(meter.s1() & 0x01);
    EXPECT_TRUE(meter.s2() & 0x10);
    ASSERT_EQ(meter.memory().size(), 1u);
    EXPECT_EQ(meter.memory()[0].values.size(), 65535u);
    meter.write(frame('P'));  // and the memory can still be served
    // 73 bytes are the 8-byte P echo plus the 65-byte block 0.
    EXPECT_EQ(meter.read(200, 0).size(), 73u);
}

// The "E" that arrives after the cap was passed is the user's stop: it ends
// the recording that the cap closed, and starts none.
TEST_F(SimulatedMeterFixture, AStopArrivingAfterTheCapEndsThatRecording) {
    send('E');
    // 70000 s at a 1 s interval is more than the 65535-value cap.
    now += 70000;
    EXPECT_EQ(send('E'), frame('E'));
    EXPECT_FALSE(meter.s1() & 0x01);
    ASSERT_EQ(meter.memory().size(), 1u);
    EXPECT_EQ(meter.memory()[0].values.size(), 65535u);
    now += 10;
    send('A');
    // A reading 10 s later adds no further group.
    EXPECT_EQ(meter.memory().size(), 1u);
    send('E');  // the next one records anew
    EXPECT_TRUE(meter.s1() & 0x01);
}

TEST_F(SimulatedMeterFixture, AClockOutsideTheStoredYearsIsClamped) {
    const struct {
        double instant;
        DeviceDateTime start;
    } cases[] = {
        {631152000.0, {2000, 1, 1, 0, 0, 0}},       // 1990
        {5680281600.0, {2099, 12, 31, 23, 59, 59}},  // 2150
    };
    // Instants before and after the storable years clamp the group's start to the first and last
    // stored second.
    for (const auto& c : cases) {
        SimulatedMeter m(MeterModel::zvr821, {}, [&] { return c.instant; });
        m.open();
        m.write(frame('E'));
        // Two immediate E frames make one group.
        m.write(frame('E'));
        ASSERT_EQ(m.memory().size(), 1u);
        EXPECT_EQ(m.memory()[0].start, c.start);
        // Purge clears the queued echoes so the read that follows holds only the 73-byte P reply.
        m.purge();
        m.write(frame('P'));
        EXPECT_EQ(m.read(200, 0).size(), 73u);
    }
}

TEST_F(SimulatedMeterFixture, AModelWithoutLoggerIgnoresLoggerCommands) {
    SimulatedMeter k(MeterModel::zvr820K, {}, [this] { return now; });
    k.open();
    // A model without a logger gives no reply, not even an echo, to E, P or U, but still answers K
    // with its own code.
    for (char letter : {'E', 'P', 'U'}) {
        k.write(CommandFrame::build(static_cast<std::uint8_t>(letter), k.frameLength()));
        EXPECT_TRUE(k.read(100, 0).empty()) << letter;
    }
    k.write(CommandFrame::build('K', k.frameLength()));
    EXPECT_EQ(k.read(100, 0), (Bytes{'3', '2', '1', 0x0D}));
}

TEST_F(SimulatedMeterFixture, ClosedMeterRefusesReadAndWrite) {
    meter.close();
    // A closed meter throws SerialError on write, and on read with reason notOpen, an empty detail
    // and OS error 0.
    EXPECT_THROW(meter.write(frame('A')), SerialError);
    try {
        meter.read(1, 0);
        FAIL();
    } catch (const SerialError& error) {
        EXPECT_EQ(error, (SerialError{SerialError::Reason::notOpen, "", 0}));
    }
    // Purge on a closed meter is not expected to throw.
    meter.purge();
}

TEST_F(SimulatedMeterFixture, LoadsADownloadedImage) {
    const auto image = MemoryImage::parse(
        MemoryImage::build(SimulatedMeter::demoMemory(), RecordInterval(15), Bytes{0x12, 0x34}));
    // Loading a parsed image replaces the memory groups, the current interval and the directory
    // tag.
    meter.load(image);
    EXPECT_EQ(meter.memory(), SimulatedMeter::demoMemory());
    EXPECT_EQ(meter.currentInterval(), RecordInterval(15));
    EXPECT_EQ(meter.directoryTag(), (Bytes{0x12, 0x34}));
}

TEST(SimulatedMeterDemo, DemoMemoryMatchesItsTable) {
    const auto demo = SimulatedMeter::demoMemory();
    // The demo table has three groups, with addresses running 0x5C0, then 0x7B0, and ending at
    // 0x15CF, the end address the transfer's directory reports.
    ASSERT_EQ(demo.size(), 3u);
    EXPECT_EQ(std::vector<double>(demo[0].values.begin(), demo[0].values.begin() + 3),
              (std::vector<double>{52.0, 54.4, 53.4}));
    EXPECT_DOUBLE_EQ(demo[1].values[0], 67.2);
    EXPECT_DOUBLE_EQ(demo[2].values[0], 52.5);
    EXPECT_EQ(demo[1].address, 0x5C0);
    EXPECT_EQ(demo[2].address, 0x7B0);
    EXPECT_EQ(demo[2].endAddress(), 0x15CF);
    EXPECT_EQ(demo[1].interval.seconds, 15);
    EXPECT_EQ(demo[2].start, (DeviceDateTime{2026, 11, 19, 13, 0, 0}));
    // Every demo value lies between 30 and 130 dB.
    for (const auto& group : demo) {
        for (double v : group.values) {
            EXPECT_GE(v, 30.0);
            EXPECT_LE(v, 130.0);
        }
    }
    // defaultLevel at this instant gives exactly 48, the centre of the demo level band.
    EXPECT_NEAR(SimulatedMeter::defaultLevel(978307200.0), 48.0, 1e-12);
}

}}  // namespace ZVR_UNIT_ID
