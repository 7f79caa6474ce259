/*
 * Tests MeterLink against a ScriptedMeter whose port and clock are fakes, so every wait shows up
 * as exact elapsed milliseconds. Readings are asked for with a number of tries, and the tests
 * count the read commands written and the time each silent try costs. Controls are judged by two
 * things: whether the meter echoed the command frame, and whether a later reading changed the bits
 * that command governs. That check, MeterLink::expectsChange, is also tested directly. The last
 * test covers wake, identify and sendEchoed, and a changed frame length.
 */
#include "serial/MeterLink.h"

#include <gtest/gtest.h>

#include "serial/tests/ScriptedMeter.h"

namespace { namespace ZVR_UNIT_ID {

using namespace std::chrono_literals;
using Result = MeterLink::ControlResult;

namespace {

class MeterLinkTest : public ::testing::Test {
protected:
    ScriptedMeter meter;
    // The 8 is the frame length; SmallerExchanges later switches both link and meter to 10 through
    // frameLength.
    MeterLink link{meter.port, 8, meter.clock};

    // The frame the scripted meter sends for its current status, used as the expected raw bytes of
    // a good reading.
    Bytes sample() const { return meter.frame(); }
};

}  // namespace

TEST_F(MeterLinkTest, ReadsAWholeFrameAtTheFirstTry) {
    const auto reading = link.readReading(3);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->raw, sample());
    EXPECT_EQ(meter.commandWrites(MeterCommand::read), 1);
    // Each readReading purges the port once before it asks.
    EXPECT_EQ(meter.port.purges, 1);
    // With a meter that answers, the whole exchange costs 30 ms of fake time.
    EXPECT_EQ(meter.clock.elapsedMs(), 30);
}

// The expected times show that each silent try waits 400 ms and that 300 ms separate two tries.
TEST_F(MeterLinkTest, SilentMeterCostsEveryTryItsTimeOutAndRetryDelay) {
    meter.answersReads = false;
    struct Case {
        int attempts;
        long long writes;
        long long elapsedMs;
    };
    // Zero and negative attempts still make one try, the same as 1. Three tries cost 3 × 400 plus
    // 2 × 300 = 1800 ms, because no delay follows the last try.
    const Case cases[] = {{0, 1, 400}, {-2, 1, 400}, {1, 1, 400}, {3, 3, 3 * 400 + 2 * 300}};
    for (const auto& c : cases) {
        // Clears the write log so that each case counts only its own commands; elapsed time is
        // measured from start instead.
        meter.port.writes.clear();
        const auto start = meter.clock.elapsedMs();
        EXPECT_EQ(link.readReading(c.attempts), std::nullopt);
        EXPECT_EQ(meter.commandWrites(MeterCommand::read), c.writes) << c.attempts;
        EXPECT_EQ(meter.clock.elapsedMs() - start, c.elapsedMs) << c.attempts;
    }
}

TEST_F(MeterLinkTest, JoinsAFrameThatArrivesInTwoPieces) {
    meter.answersReads = false;
    const Bytes frame = sample();
    meter.port.onWrite = [&](const Bytes&) {
        // The frame is split after byte 7. The second piece arrives at 450 ms, past the 400 ms a
        // silent try waits, yet one write still yields the whole frame.
        meter.port.deliver(Bytes(frame.begin(), frame.begin() + 7), 50ms);
        meter.port.deliver(Bytes(frame.begin() + 7, frame.end()), 450ms);
    };
    const auto reading = link.readReading(1);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->raw, frame);
    EXPECT_EQ(meter.port.writes.size(), 1u);
}

TEST_F(MeterLinkTest, FindsAFrameBehindAStrayByte) {
    // A leading 0x00 shifts the frame by one byte; the link must skip it and still return exactly
    // the meter's frame.
    Bytes shifted{0x00};
    const Bytes frame = sample();
    shifted.insert(shifted.end(), frame.begin(), frame.end());
    meter.port.onWrite = [&](const Bytes&) { meter.port.deliver(shifted, 10ms); };
    const auto reading = link.readReading(1);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->raw, frame);
}

TEST_F(MeterLinkTest, GarbageOnlyRetriesAndFailingPortsGiveNoReading) {
    // Fifteen bytes of 0x02 never form a frame, so each of the two tries sends its own read
    // command.
    meter.port.onWrite = [&](const Bytes&) { meter.port.deliver(Bytes(15, 0x02), 10ms); };
    EXPECT_EQ(link.readReading(2), std::nullopt);
    EXPECT_EQ(meter.port.writes.size(), 2u);

    // With reads failing, the link returns no reading instead of passing the error on.
    meter.port.readError = SerialError{SerialError::Reason::readFailed, "ReadFile", 5};
    EXPECT_EQ(link.readReading(2), std::nullopt);
    meter.port.readError.reset();
    meter.port.writeError = SerialError{SerialError::Reason::writeFailed, "WriteFile", 5};
    EXPECT_EQ(link.readReading(1), std::nullopt);
    // When the command cannot be written, control gives NotAccepted with no reading at all.
    EXPECT_EQ(link.control(MeterCommand::weighting, MeterStatus{}), Result{Result::NotAccepted{}});
}

TEST_F(MeterLinkTest, ControlThatTakesEffectIsApplied) {
    const MeterStatus before = meter.status;
    // The default scripted meter echoes and applies the command, so weighting changes to C.
    const auto result = link.control(MeterCommand::weighting, before);
    const auto* applied = std::get_if<Result::Applied>(&result.outcome);
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->reading.status.weighting(), FrequencyWeighting::c);
    EXPECT_EQ(meter.commandWrites(MeterCommand::weighting), 1);
    // reading() points into the Applied outcome rather than at a copy.
    EXPECT_EQ(result.reading(), &applied->reading);
}

TEST_F(MeterLinkTest, ControlOutcomesOverEchoAndChange) {
    struct Case {
        const char* what;
        MeterCommand command;
        MeterStatus before;
        bool echoes;
        bool applies;
        const char* expected;  // applied, noChange, notAccepted
        long long sends;
    };
    // A case is sent twice only when there is no echo and no change. An echo alone settles the
    // control as noChange or applied, whichever the reading shows. A visible change counts as
    // applied even without an echo.
    const Case cases[] = {
        {"good echo, FAST stays", MeterCommand::timeWeighting, {0x18, 0x01}, true, false, "noChange", 1},
        {"exit while not in MAX/MIN", MeterCommand::exitMaxMin, {0x18, 0x01}, true, true, "noChange", 1},
        {"max steps to min", MeterCommand::maxMin, {0x1C, 0x05}, true, true, "applied", 1},
        {"enter MAX/MIN", MeterCommand::maxMin, {0x18, 0x01}, true, true, "applied", 1},
        {"record starts", MeterCommand::record, {0x18, 0x01}, true, true, "applied", 1},
        {"level steps", MeterCommand::level, {0x18, 0x03}, true, true, "applied", 1},
        {"no echo, change shows anyway", MeterCommand::level, {0x18, 0x01}, false, true, "applied", 1},
        {"no echo, nothing changes", MeterCommand::weighting, {0x18, 0x01}, false, false, "notAccepted", 2},
    };
    for (const auto& c : cases) {
        ScriptedMeter m;
        m.status = c.before;
        m.echoes = c.echoes;
        // An empty apply leaves the meter's status untouched, so no change can show.
        if (!c.applies) m.apply = [](MeterCommand) {};
        MeterLink l(m.port, 8, m.clock);
        const auto result = l.control(c.command, c.before);
        const char* got = std::holds_alternative<Result::Applied>(result.outcome)            ? "applied"
                          : std::holds_alternative<Result::AcceptedNoChange>(result.outcome) ? "noChange"
                                                                                              : "notAccepted";
        EXPECT_STREQ(got, c.expected) << c.what;
        // Every case, even notAccepted, ends with a reading to show.
        EXPECT_NE(result.reading(), nullptr) << c.what;
        EXPECT_EQ(m.commandWrites(c.command), c.sends) << c.what;
    }
}

TEST_F(MeterLinkTest, MissingEchoSendsTheFrameAgainAfterTheRetryDelay) {
    // controlsToIgnore drops the first control frame, so nothing echoes it and nothing changes
    // before the resend.
    meter.controlsToIgnore = 1;  // the first frame is lost on the line
    meter.echoes = false;
    std::vector<long long> sentAt;
    // Keeps the scripted meter's answering behaviour, so the wrapper below only adds timestamps.
    const auto answer = meter.port.onWrite;
    meter.port.onWrite = [&](const Bytes& bytes) {
        // Logs the fake time of each record frame sent, so the gap between the two sendings can be
        // measured.
        if (bytes == CommandFrame::build(MeterCommand::record, 8)) sentAt.push_back(meter.clock.elapsedMs());
        answer(bytes);
    };
    const auto result = link.control(MeterCommand::record, meter.status);
    EXPECT_TRUE(std::holds_alternative<Result::Applied>(result.outcome));
    ASSERT_EQ(sentAt.size(), 2u);
    // echo wait 500 ms, one read at 30 ms, then the retry delay
    EXPECT_EQ(sentAt[1] - sentAt[0], 500 + 30 + 300);
}

TEST_F(MeterLinkTest, WrongEchoIsRetriedAndEndsNotAcceptedWithTheNewReading) {
    meter.echoes = false;
    meter.apply = [](MeterCommand) {};
    const auto answer = meter.port.onWrite;
    meter.port.onWrite = [&](const Bytes& bytes) {
        answer(bytes);
        // After the real answer, a level frame arrives as a wrong echo for the weighting command.
        if (bytes == CommandFrame::build(MeterCommand::weighting, 8))
            meter.port.deliver(CommandFrame::build(MeterCommand::level, 8), 20ms);
    };
    const auto result = link.control(MeterCommand::weighting, meter.status);
    const auto* rejected = std::get_if<Result::NotAccepted>(&result.outcome);
    ASSERT_NE(rejected, nullptr);
    // Even after the retry fails, NotAccepted carries the reading taken afterwards, and it matches
    // the unchanged status.
    ASSERT_TRUE(rejected->reading);
    EXPECT_EQ(rejected->reading->status, meter.status);
    EXPECT_EQ(meter.commandWrites(MeterCommand::weighting), 2);
}

TEST_F(MeterLinkTest, MeterThatStopsAnsweringIsNotAcceptedWithoutReading) {
    // Good echo, then no reading: no second sending.
    meter.answersReads = false;
    EXPECT_EQ(link.control(MeterCommand::weighting, meter.status), Result{Result::NotAccepted{}});
    // An echo counts as acceptance, so the command is not sent again even though no reading
    // follows.
    EXPECT_EQ(meter.commandWrites(MeterCommand::weighting), 1);

    // No echo and no reading: sent twice, still nothing to show.
    meter.echoes = false;
    meter.port.writes.clear();
    EXPECT_EQ(link.control(MeterCommand::weighting, meter.status), Result{Result::NotAccepted{}});
    EXPECT_EQ(meter.commandWrites(MeterCommand::weighting), 2);
}

TEST_F(MeterLinkTest, WithoutAnEarlierStatusTheLinkReadsOneAndAtBestAcceptsWithoutChange) {
    // Given no status, the link reads the meter before the command.
    const auto result = link.control(MeterCommand::timeWeighting, std::nullopt);
    EXPECT_TRUE(std::holds_alternative<Result::Applied>(result.outcome));
    // One read comes before the command to get the earlier status and one comes after it, giving
    // two read commands.
    EXPECT_EQ(meter.commandWrites(MeterCommand::read), 2);

    // The meter gives no reading before: nothing to compare with.
    ScriptedMeter quiet;
    // The quiet meter ignores the reads, so no earlier status exists and the best outcome left is
    // AcceptedNoChange.
    quiet.readsToIgnore = 3;
    MeterLink l(quiet.port, 8, quiet.clock);
    const auto later = l.control(MeterCommand::timeWeighting, std::nullopt);
    EXPECT_TRUE(std::holds_alternative<Result::AcceptedNoChange>(later.outcome));
}

TEST(MeterLinkExpectsChange, ComparesTheBitsOfEachCommand) {
    struct Case {
        MeterCommand command;
        MeterStatus before, after;
        bool expected;
    };
    // Each true case changes a bit the command governs. Its false partner keeps that bit and flips
    // the other bits, so only the command's own bits count. read and download never expect a
    // change.
    const Case cases[] = {
        {MeterCommand::weighting, {0x08, 0}, {0x00, 0}, true},
        {MeterCommand::weighting, {0x08, 0}, {0xF7 | 0x08, 0xFF}, false},
        {MeterCommand::timeWeighting, {0x10, 0}, {0x00, 0}, true},
        {MeterCommand::timeWeighting, {0x10, 0}, {0x10, 0x03}, false},
        {MeterCommand::level, {0, 0x01}, {0, 0x02}, true},
        {MeterCommand::level, {0, 0x01}, {0xFF, 0xFD}, false},
        {MeterCommand::maxMin, {0x00, 0}, {0x04, 0}, true},
        {MeterCommand::maxMin, {0x00, 0}, {0x00, 0x04}, false},
        {MeterCommand::maxMin, {0x04, 0x04}, {0x04, 0x08}, true},
        {MeterCommand::maxMin, {0x04, 0x04}, {0x04, 0x04}, false},
        {MeterCommand::maxMin, {0x04, 0x00}, {0x04, 0x04}, true},  // absent display counts as a value
        {MeterCommand::maxMin, {0x04, 0x04}, {0x00, 0x04}, true},  // left the mode: display absent
        {MeterCommand::exitMaxMin, {0x04, 0}, {0x00, 0}, true},
        {MeterCommand::exitMaxMin, {0x00, 0}, {0x00, 0}, false},
        {MeterCommand::exitMaxMin, {0x00, 0}, {0x04, 0}, false},
        {MeterCommand::record, {0x01, 0}, {0x00, 0}, true},
        {MeterCommand::record, {0x00, 0}, {0xFE, 0xFF}, false},
        {MeterCommand::read, {0x00, 0}, {0xFF, 0xFF}, false},
        {MeterCommand::download, {0x01, 0}, {0x00, 0}, false},
    };
    // On failure, the message names the command and prints both status bytes before and after.
    for (const auto& c : cases)
        EXPECT_EQ(MeterLink::expectsChange(c.command, c.before, c.after), c.expected)
            << name(c.command) << " " << int(c.before.s1) << "/" << int(c.before.s2) << " -> " << int(c.after.s1)
            << "/" << int(c.after.s2);
}

TEST_F(MeterLinkTest, SmallerExchanges) {
    link.wake();
    ASSERT_EQ(meter.port.writes.size(), 1u);
    // wake writes frameLength zero bytes and then waits 300 ms.
    EXPECT_EQ(meter.port.writes[0], Bytes(8, 0x00));
    EXPECT_EQ(meter.clock.elapsedMs(), 300);

    // A reply ending in 0x0D comes back after one model command, even with 3 tries allowed.
    EXPECT_EQ(link.identify(3), (Bytes{'3', '2', '2', 0x0D}));
    EXPECT_EQ(meter.commandWrites(MeterCommand::model), 1);

    meter.modelReply = {'9', '9'};
    meter.port.writes.clear();
    // The two-byte reply without 0x0D uses every try: identify(0) sends once and identify(2) sends
    // twice, making 3 writes, and the last reply is still returned.
    EXPECT_EQ(link.identify(0), (Bytes{'9', '9'}));
    EXPECT_EQ(link.identify(2), (Bytes{'9', '9'}));
    EXPECT_EQ(meter.commandWrites(MeterCommand::model), 3);

    // sendEchoed reports true only when the echo comes within the given milliseconds; the scripted
    // meter echoes record but not download.
    EXPECT_TRUE(link.sendEchoed(MeterCommand::record, 500));
    EXPECT_FALSE(link.sendEchoed(MeterCommand::download, 500));

    link.frameLength = 10;
    meter.frameLength = 10;
    // With both sides at 10-byte frames, one read command yields a reading.
    EXPECT_TRUE(link.readReading(1));
    EXPECT_EQ(meter.commandWrites(MeterCommand::read), 1);
}

}}  // namespace ZVR_UNIT_ID
