/*
 * Tests the memory download against a SimulatedMeter behind a MeterWire, which logs each write,
 * read and purge and can alter or silence replies, with FakeTiming making time-outs pass at once.
 * Each case serves a memory and runs MemoryDownload::run with a progress callback that records
 * every call and cancels at cancelAfter. It then checks the kind of outcome, the image or partial
 * bytes, and the command letters the wire saw.
 */
#include "serial/MemoryDownload.h"

#include "core/meter/AFrameCodec.h"
#include "core/meter/CommandFrame.h"
#include "serial/MeterLink.h"
#include "serial/SimulatedMeter.h"
#include "serial/tests/FakeTiming.h"
#include "serial/tests/MeterWire.h"

#include <gtest/gtest.h>

#include <numeric>

namespace { namespace ZVR_UNIT_ID {

using Outcome = MemoryDownload::Outcome;

// The sample values cycle from 40 to 89.
MemoryGroup groupOf(int samples, int intervalSeconds = 1) {
    MemoryGroup group;
    group.flags = 0x1A;
    group.start = DeviceDateTime{2026, 11, 19, 9, 0, 0};
    group.interval = RecordInterval(intervalSeconds);
    for (int i = 0; i < samples; ++i) group.values.push_back(40.0 + i % 50);
    return group;
}

// A simulated meter behind a wire that logs and can fault the line.
struct DownloadFixture : ::testing::Test {
    FakeTiming timing;
    // The meter's clock never moves, so a recording gains no samples over time and no transfer
    // reaches the abandonment timeout.
    double now = 1795078800.0;
    std::shared_ptr<SimulatedMeter> meter;
    std::shared_ptr<MeterWire> wire;
    std::unique_ptr<MeterLink> link;
    std::vector<std::pair<int, std::optional<int>>> progressCalls;
    int cancelAfter = -1;

    void serve(std::vector<MemoryGroup> memory) {
        meter = std::make_shared<SimulatedMeter>(MeterModel::zvr821, std::move(memory), [this] { return now; });
        wire = std::make_shared<MeterWire>(meter);
        wire->open();
        // A frame length of 8 matches the frames that the tests build with CommandFrame::build.
        link = std::make_unique<MeterLink>(*wire, 8, timing);
    }

    Outcome run(bool checkRecording = true) {
        return MemoryDownload::run(*link, checkRecording, 2000, [this](int blocks, std::optional<int> total) {
            progressCalls.emplace_back(blocks, total);
            // Returning false stops the download at the progress call whose block count equals
            // cancelAfter; the default of -1 never matches.
            return blocks != cancelAfter;
        });
    }

    // Replies that look like a 65-byte block (the echo and readings are shorter).
    void tamperBlocks(std::function<void(Bytes&, int block)> change) {
        // The counter is shared by every call of the tamper and counts replies in arrival order,
        // so a block that is sent again gets a new number.
        auto blocks = std::make_shared<int>(0);
        wire->tamper = [change, blocks](Bytes& reply, int) {
            if (reply.size() == MemoryDownload::blockLength) change(reply, (*blocks)++);
        };
    }

    int count(char letter) const {
        const auto letters = wire->letters();
        return static_cast<int>(std::count(letters.begin(), letters.end(), letter));
    }
};

TEST(MemoryDownloadBlocks, ChecksumIsTheSumOfTheDataBytes) {
    Bytes data(64);
    // The values 200 to 263 sum to far more than 255, so the checksum keeps only the low 8 bits of
    // the sum.
    std::iota(data.begin(), data.end(), 200);  // sums past 255
    const auto block = MemoryDownload::checksummed(data);
    ASSERT_EQ(block.size(), 65u);
    EXPECT_EQ(block[64], static_cast<std::uint8_t>(std::accumulate(data.begin(), data.end(), 0)));
    EXPECT_TRUE(MemoryDownload::isValidBlock(block));
    auto wrong = block;
    wrong[64] ^= 1;
    EXPECT_FALSE(MemoryDownload::isValidBlock(wrong));
    // The 64 data bytes alone, without their checksum byte, are not a valid block.
    EXPECT_FALSE(MemoryDownload::isValidBlock(data));
}

TEST_F(DownloadFixture, CleanRunCopiesTheWholeMemory) {
    serve({groupOf(600)});
    const auto outcome = run();
    const auto* completed = outcome.as<Outcome::Completed>();
    ASSERT_NE(completed, nullptr);
    // The raw bytes must equal the image the meter builds from its own memory, using the starting
    // interval of 1 and the default tag.
    EXPECT_EQ(completed->raw,
              MemoryImage::build(meter->memory(), RecordInterval(1), MemoryDirectory::defaultModelTag()));
    ASSERT_EQ(completed->image.groups.size(), 1u);
    EXPECT_EQ(completed->image.groups[0].values, meter->memory()[0].values);

    // 600 samples give 23 blocks, and progress is reported once for each block together with the
    // known total.
    ASSERT_EQ(progressCalls.size(), 23u);
    for (int i = 0; i < 23; ++i) EXPECT_EQ(progressCalls[i], (std::pair<int, std::optional<int>>{i + 1, 23}));
    // The letters are one A for the recording check, one P, and one y after each block; the last y
    // ends the meter's transfer.
    EXPECT_EQ(wire->letters(), "AP" + std::string(23, 'y'));
    EXPECT_FALSE(meter->transfer().has_value());
}

TEST_F(DownloadFixture, EmptyMemoryEndsAfterTheDirectory) {
    serve({});
    const auto outcome = run();
    const auto* completed = outcome.as<Outcome::Completed>();
    ASSERT_NE(completed, nullptr);
    EXPECT_TRUE(completed->image.groups.empty());
    // An empty memory still sends the 64-byte directory as its only block.
    EXPECT_EQ(completed->raw.size(), 64u);
    EXPECT_EQ(progressCalls, (std::vector<std::pair<int, std::optional<int>>>{{1, 1}}));
}

TEST_F(DownloadFixture, RejectedBlocksAreReadAgainAfterAnN) {
    serve({groupOf(600)});
    // Block 5 arrives bad three times, then good; block 9 once as 64 bytes.
    tamperBlocks([](Bytes& reply, int block) {
        // The reply numbers include the blocks sent again, so replies 5 to 7 are the three bad
        // copies of block 5 and reply 12 is block 9.
        if (block >= 5 && block <= 7) reply[10] ^= 0xFF;
        if (block == 12) reply.pop_back();
    });
    const auto outcome = run();
    ASSERT_NE(outcome.as<Outcome::Completed>(), nullptr);
    EXPECT_EQ(count('n'), 4);
    // One y is sent for each accepted block, however many times a block had to be sent again.
    EXPECT_EQ(count('y'), 23);
    EXPECT_EQ(outcome.as<Outcome::Completed>()->raw.size(), 23u * 64);
}

TEST_F(DownloadFixture, AFourthBadReplyGivesChecksumErrors) {
    serve({groupOf(600)});
    tamperBlocks([](Bytes& reply, int block) {
        // Every block reply from the third on has a wrong checksum. Block 2 is refused three times
        // with n and the run then fails, keeping blocks 0 and 1.
        if (block >= 2) reply[64] ^= 0x01;
    });
    const auto outcome = run();
    const auto* failed = outcome.as<Outcome::Failed>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text, "checksum errors");
    EXPECT_EQ(failed->partial.size(), 2u * 64);
    EXPECT_EQ(count('n'), 3);
    // Each rejection follows a purge.
    const auto events = wire->events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Finds every nack frame written with a frame length of 8.
        if (events[i].op == MeterWire::Op::write && events[i].bytes == CommandFrame::build(MeterCommand::nack, 8)) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(events[i - 1].op, MeterWire::Op::purge);
        }
    }
}

TEST_F(DownloadFixture, SilenceAfterSomeBlocksIsNoBlockAfter) {
    serve({groupOf(600)});
    auto blocks = std::make_shared<int>(0);
    wire->tamper = [this, blocks](Bytes& reply, int) {
        // The wire goes silent after the second block reply, so block 2 never arrives and the
        // failure text gives the count of blocks received.
        if (reply.size() == 65 && ++*blocks == 2) wire->silent = true;
    };
    const auto outcome = run();
    const auto* failed = outcome.as<Outcome::Failed>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text, "no block after 2");
    EXPECT_EQ(failed->partial.size(), 128u);
}

TEST_F(DownloadFixture, CancelLeavesTheLastBlockUnanswered) {
    serve({groupOf(600)});
    // The five blocks received are kept, but only four y are sent: block 5 is never answered.
    cancelAfter = 5;
    const auto outcome = run();
    const auto* cancelled = outcome.as<Outcome::Cancelled>();
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(cancelled->partial.size(), 5u * 64);
    EXPECT_EQ(count('y'), 4);
    EXPECT_TRUE(meter->transfer().has_value());  // the meter still waits
}

TEST_F(DownloadFixture, CancelAtTheDirectoryWritesNoAck) {
    serve({groupOf(600)});
    // Cancelling on the directory block means no y is ever written.
    cancelAfter = 1;
    const auto outcome = run();
    ASSERT_NE(outcome.as<Outcome::Cancelled>(), nullptr);
    EXPECT_EQ(outcome.as<Outcome::Cancelled>()->partial.size(), 64u);
    EXPECT_EQ(count('y'), 0);
}

TEST_F(DownloadFixture, RecordingMeterIsRefusedBeforeP) {
    serve({groupOf(10)});
    // E starts a recording on the meter, and purge drops its echo so the download reads only its
    // own replies.
    meter->write(CommandFrame::build(MeterCommand::record, 8));
    meter->purge();
    EXPECT_EQ(run(), Outcome(Outcome::Recording{}));
    EXPECT_EQ(count('P'), 0);
    // Without the check the status is not read at all.
    const auto unchecked = run(false);
    // The first run's A is at position 0; searching from position 1 shows that the unchecked run
    // wrote no A.
    EXPECT_EQ(wire->letters().find('A', 1), std::string::npos);
    EXPECT_NE(unchecked.as<Outcome::Completed>(), nullptr);
}

TEST_F(DownloadFixture, SilentMeterIsNoResponseWithoutP) {
    serve({groupOf(10)});
    wire->silent = true;
    EXPECT_EQ(run(), Outcome(Outcome::NoResponse{}));
    // A silent meter gets three A attempts and never receives a P.
    EXPECT_EQ(wire->letters(), "AAA");
}

TEST_F(DownloadFixture, ShortEchoIsAnUnexpectedReply) {
    serve({groupOf(10)});
    wire->tamper = [](Bytes& reply, int) {
        // Cuts the 8-byte echo of P to 4 bytes; the failure text lists the bytes that were
        // received.
        if (reply.size() == 8) reply.resize(4);
    };
    const auto outcome = run();
    const auto* failed = outcome.as<Outcome::Failed>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text, "unexpected reply 02 50 00 00");
    EXPECT_TRUE(failed->partial.empty());
}

TEST_F(DownloadFixture, ImageThatDoesNotParseFailsWithItsError) {
    serve({groupOf(10), groupOf(10), groupOf(10)});
    // The third group's trailer at 0x100 + 2 * 36 + 34 = 0x16A lies in block 5;
    // the checksum is made right again, so only the parse can tell.
    tamperBlocks([](Bytes& reply, int block) {
        if (block != 5) return;
        // 0x16A is 362, and 362 − 5 × 64 = 42, an offset inside block 5's data bytes.
        reply[0x16A - 5 * 64] = 0x00;
        reply = MemoryDownload::checksummed(std::span<const std::uint8_t>(reply).first(64));
    });
    const auto outcome = run();
    const auto* failed = outcome.as<Outcome::Failed>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text, "badTrailer at 0x16A (group 3)");
    // All six blocks arrived, so the partial image holds every one of them even though the parse
    // fails.
    EXPECT_EQ(failed->partial.size(), 6u * 64);
}

}}  // namespace ZVR_UNIT_ID
