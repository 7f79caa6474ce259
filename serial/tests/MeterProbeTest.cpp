/*
 * Tests MeterProbe::probe, which wakes the port and sends a model ("K") frame at each frame length
 * in turn, 8 then 10 here. ProbeDevice answers only K frames, replying from a queue kept per
 * length, on a fake clock. The tests cover these cases: stopping at the first identified model,
 * trying the next length, and keeping the first length's last reply when nothing is identified.
 * They also cover silence, an empty list of lengths, and a port whose reads and writes fail.
 */
#include "serial/MeterProbe.h"

#include <gtest/gtest.h>

#include <map>

#include "serial/tests/ScriptedMeter.h"

namespace { namespace ZVR_UNIT_ID {

using namespace std::chrono_literals;

namespace {

const Bytes k8 = CommandFrame::build(MeterCommand::model, 8);
const Bytes k10 = CommandFrame::build(MeterCommand::model, 10);

// A device that answers "K" frames of the given length with replies in turn.
struct ProbeDevice {
    FakeTiming clock;
    ScriptedTransport port{clock};
    std::map<int, std::vector<Bytes>> replies;  // by frame length, in order

    ProbeDevice() {
        port.onWrite = [this](const Bytes& bytes) {
            // Parses with the written frame's own size as the frame length, so frames of both
            // lengths are understood.
            const auto letter = CommandFrame::parse(bytes, static_cast<int>(bytes.size()));
            if (bytes.size() < 3 || !letter || *letter != 'K') return;
            auto& queue = replies[static_cast<int>(bytes.size())];
            if (queue.empty()) return;
            // An empty entry in the queue means no answer to that frame, but it is still used up,
            // so the next sending gets the next reply.
            if (!queue.front().empty()) port.deliver(queue.front(), 20ms);
            queue.erase(queue.begin());
        };
    }
    std::optional<MeterProbe::Result> probe() { return MeterProbe::probe(port, {8, 10}, clock); }
};

}  // namespace

TEST(MeterProbe, FindsTheMeterAtTheFirstLengthAndStops) {
    ProbeDevice device;
    device.replies[8] = {{'3', '2', '2', 0x0D}};
    const auto result = device.probe();
    EXPECT_EQ(result, (MeterProbe::Result{MeterModel::zvr821, 8, {'3', '2', '2', 0x0D}}));
    EXPECT_EQ(device.port.countWrites(k10), 0);
    // The first write is the wake-up of 8 zero bytes.
    EXPECT_EQ(device.port.writes.front(), Bytes(8, 0x00));
    EXPECT_EQ(device.port.purges, 2);
    // The time is the 300 ms wake-up plus the reply arriving at 20 ms.
    EXPECT_EQ(device.clock.elapsedMs(), 300 + 20);
}

TEST(MeterProbe, MeterOfTenByteFramesIsFoundAtTheSecondLength) {
    ProbeDevice device;
    device.replies[10] = {{'3', '2', '1', 0x0D}};
    const auto result = device.probe();
    EXPECT_EQ(result, (MeterProbe::Result{MeterModel::zvr820K, 10, {'3', '2', '1', 0x0D}}));
    // Both K tries at length 8 go unanswered before length 10 gets its own wake-up.
    EXPECT_EQ(device.port.countWrites(k8), 2);
    EXPECT_EQ(device.port.countWrites(Bytes(10, 0x00)), 1);
}

TEST(MeterProbe, UnidentifiedRepliesKeepTheFirstLengthsSecondReply) {
    ProbeDevice device;
    device.replies[8] = {{'?', '1'}, {'?', '2'}};
    device.replies[10] = {{'?', '3'}, {'?', '4'}};
    // Neither length identifies a model, so the result falls back to length 8 and that length's
    // second reply.
    EXPECT_EQ(device.probe(), (MeterProbe::Result{std::nullopt, 8, {'?', '2'}}));
    EXPECT_EQ(device.port.countWrites(k10), 2);
}

TEST(MeterProbe, SecondReplyReplacesAnEmptyFirstOne) {
    ProbeDevice device;
    device.replies[8] = {{}, {'3', '2', '2'}};
    EXPECT_EQ(device.probe(), (MeterProbe::Result{MeterModel::zvr821, 8, {'3', '2', '2'}}));
}

TEST(MeterProbe, SilenceGivesNothingAfterTheFixedWaits) {
    ProbeDevice device;
    EXPECT_EQ(device.probe(), std::nullopt);
    // Each length costs 300 + 400 + 300 + 400 ms of waiting, and there are two lengths.
    EXPECT_EQ(device.clock.elapsedMs(), 2 * (300 + 400 + 300 + 400));
    EXPECT_EQ(device.port.countWrites(k8), 2);
    EXPECT_EQ(device.port.countWrites(k10), 2);
    // With no lengths to try, the probe returns nothing.
    EXPECT_EQ(MeterProbe::probe(device.port, {}, device.clock), std::nullopt);
}

TEST(MeterProbe, FailingPortIsProbedWithoutAnError) {
    ProbeDevice device;
    device.port.writeError = SerialError{SerialError::Reason::writeFailed, "WriteFile", 31};
    device.port.readError = SerialError{SerialError::Reason::readFailed, "ReadFile", 31};
    EXPECT_EQ(device.probe(), std::nullopt);
    // The probe swallows the port errors and leaves the port closed.
    EXPECT_FALSE(device.port.opened);
}

}}  // namespace ZVR_UNIT_ID
