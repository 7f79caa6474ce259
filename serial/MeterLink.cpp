/*
 * Implements the meter exchanges on top of two private helpers. send() purges and then writes,
 * ignoring write errors, and receive() turns a read error into an empty reply. readReading retries
 * with a pause between attempts and salvages misaligned replies by scanning. control compares the
 * status before and after a command, judging the echo, and resends once when the echo is wrong.
 * wake, identify and sendEchoed are simpler single exchanges built on the same helpers and pause.
 */
#include "serial/MeterLink.h"

#include <algorithm>
#include <cmath>

#include "common/Trap.h"
#include "core/meter/AFrameCodec.h"
#include "core/meter/CommandFrame.h"
#include "core/meter/MeterCatalog.h"
#include "serial/SerialError.h"

namespace {

// The rest of a reading that came in pieces.
constexpr int partialReplyTimeoutMs = 120;
constexpr int echoTimeoutMs = 500;
constexpr int controlReadAttempts = 3;

}  // namespace

// Only NotAccepted may lack a reading; the other two cases always point into this result, so the
// pointer lives only as long as the result does.
const MeterReading* MeterLink::ControlResult::reading() const {
    return std::visit(
        [](const auto& result) -> const MeterReading* {
            if constexpr (std::is_same_v<std::decay_t<decltype(result)>, NotAccepted>)
                return result.reading ? &*result.reading : nullptr;
            else
                return &result.reading;
        },
        outcome);
}

// Only pointers are kept, so the port and the timing must outlive the link.
MeterLink::MeterLink(SerialTransport& port, int frameLength, MeterTiming& timing)
    : frameLength(frameLength), port_(&port), timing_(&timing) {}

void MeterLink::send(const Bytes& frame) {
    // Purging first keeps bytes left from an earlier exchange from being read as this frame's
    // reply.
    port_->purge();
    try {
        port_->write(frame);
    } catch (const SerialError&) {
        // The reply read that follows finds nothing, which is the answer.
    }
}

Bytes MeterLink::receive(int count, int timeoutMs) {
    try {
        return port_->read(count, timeoutMs);
    } catch (const SerialError&) {
        return {};
    }
}

void MeterLink::pauseBeforeRetry() {
    // retryDelay is in seconds and is rounded to milliseconds: 0.3 gives 300 ms.
    timing_->sleep(std::chrono::milliseconds(std::lround(retryDelay * 1000)));
}

std::optional<MeterReading> MeterLink::readReading(int attempts) {
    // An attempt count of zero or less still makes one try.
    const int tries = std::max(attempts, 1);
    const Bytes request = CommandFrame::build(MeterCommand::read, frameLength);
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0) pauseBeforeRetry();
        send(request);
        Bytes reply = receive(AFrameCodec::frameLength, responseTimeoutMs);
        // A full-length reply is decoded directly; a DecodeError falls through to the scan below.
        if (reply.size() == static_cast<std::size_t>(AFrameCodec::frameLength)) {
            try {
                return AFrameCodec::decode(reply);
            } catch (const AFrameCodec::DecodeError&) {
                // Perhaps a stray byte shifted the frame: look further below.
            }
        }
        // With nothing received there is nothing to realign, so the loop goes straight to the next
        // attempt.
        if (reply.empty()) continue;
        // A short or undecodable reply may be a frame split or shifted by a stray byte. Up to one
        // more frame's length is read briefly, and the joined bytes are scanned for a frame at any
        // offset.
        const Bytes rest = receive(AFrameCodec::frameLength, partialReplyTimeoutMs);
        reply.insert(reply.end(), rest.begin(), rest.end());
        if (auto reading = AFrameCodec::scan(reply)) return reading;
    }
    return std::nullopt;
}

MeterLink::ControlResult MeterLink::control(MeterCommand command, std::optional<MeterStatus> lastStatus) {
    ZVR_REQUIRE(isControl(command), "MeterLink::control: not a control command");
    // When neither the caller nor a fresh read gives an earlier status, shows() is always false,
    // so at best the result is AcceptedNoChange.
    std::optional<MeterStatus> before = lastStatus;
    if (!before) {
        if (auto reading = readReading(controlReadAttempts)) before = reading->status;
    }
    const auto shows = [&](const std::optional<MeterReading>& after) {
        return after && before && expectsChange(command, *before, after->status);
    };

    const Bytes frame = CommandFrame::build(command, frameLength);
    send(frame);
    // The echo must equal the frame byte for byte; a short or empty read counts as no echo.
    const bool echoed = receive(static_cast<int>(frame.size()), echoTimeoutMs) == frame;
    auto after = readReading(controlReadAttempts);
    // A visible change counts as Applied even when the echo was wrong.
    if (shows(after)) return {ControlResult::Applied{std::move(*after)}};
    if (echoed) {
        if (after) return {ControlResult::AcceptedNoChange{std::move(*after)}};
        return {ControlResult::NotAccepted{std::nullopt}};
    }

    // No good echo: the meter may have missed the frame, so send it once more.
    // This second echo is not judged; only the reading after it counts.
    pauseBeforeRetry();
    send(frame);
    // The second echo is read only to take its bytes off the port before the reading.
    receive(static_cast<int>(frame.size()), echoTimeoutMs);
    after = readReading(controlReadAttempts);
    if (shows(after)) return {ControlResult::Applied{std::move(*after)}};
    return {ControlResult::NotAccepted{std::move(after)}};
}

bool MeterLink::expectsChange(MeterCommand command, MeterStatus before, MeterStatus after) {
    switch (command) {
    // XOR leaves a bit set where before and after differ, and the mask keeps only the bits this
    // command affects. For example, s1 of 0x08 before and 0x00 after gives 0x08, which counts as a
    // change.
    case MeterCommand::weighting: return ((before.s1 ^ after.s1) & 0x08) != 0;
    case MeterCommand::timeWeighting: return ((before.s1 ^ after.s1) & 0x10) != 0;
    case MeterCommand::level: return ((before.s2 ^ after.s2) & 0x03) != 0;
    case MeterCommand::maxMin:
        // In max/min mode the command is expected to change the display; outside it, to enter the
        // mode.
        if (before.maxMinMode()) return before.maxMinDisplay() != after.maxMinDisplay();
        return after.maxMinMode();
    case MeterCommand::exitMaxMin: return before.maxMinMode() && !after.maxMinMode();
    case MeterCommand::record: return ((before.s1 ^ after.s1) & 0x01) != 0;
    // Any other command is never expected to show a change.
    default: return false;
    }
}

void MeterLink::wake() {
    try {
        // The zero frame's write errors are ignored, and whatever the meter answers is discarded
        // by the pause and purge that follow.
        port_->write(CommandFrame::zeroFilled(frameLength));
    } catch (const SerialError&) {
    }
    pauseBeforeRetry();
    port_->purge();
}

Bytes MeterLink::identify(int attempts) {
    const int tries = std::max(attempts, 1);
    const Bytes request = CommandFrame::build(MeterCommand::model, frameLength);
    Bytes reply;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0) pauseBeforeRetry();
        send(request);
        reply = receive(MeterCatalog::replyLength, responseTimeoutMs);
        // The loop stops at the first reply the catalog recognizes; otherwise the last reply is
        // returned as read, possibly empty.
        if (MeterCatalog::identify(reply)) break;
    }
    return reply;
}

bool MeterLink::sendEchoed(MeterCommand command, int timeoutMs) {
    const Bytes frame = CommandFrame::build(command, frameLength);
    send(frame);
    // A reply shorter than the frame fails the comparison.
    return receive(static_cast<int>(frame.size()), timeoutMs) == frame;
}
