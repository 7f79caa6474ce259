/*
 * Finds which command-frame length a meter answers on, and which model it is. For each length in
 * turn it sends a zero-filled frame, waits, purges, then sends the model command and reads one
 * reply, asking once more when the reply names no model. The first reply that names a model ends
 * the search at once. Transport errors are swallowed, so a failing port gives the same result as a
 * silent one.
 */
#include "serial/MeterProbe.h"

#include "core/meter/CommandFrame.h"
#include "core/meter/MeterCatalog.h"
#include "core/meter/MeterCommand.h"
#include "serial/SerialError.h"

namespace MeterProbe {
namespace {

// Fixed here, not taken from a link: the probe runs before there is one.
constexpr std::chrono::milliseconds settleDelay{300};
constexpr int replyTimeoutMs = 400;

// A failed write is not reported; the probe judges the length only by what the following read
// returns.
void writeIgnoringFailure(SerialTransport& port, const Bytes& bytes) {
    try {
        port.write(bytes);
    } catch (const SerialError&) {
    }
}

// A failed read counts as an empty reply, the same as a timeout with nothing received.
Bytes readIgnoringFailure(SerialTransport& port) {
    try {
        return port.read(MeterCatalog::replyLength, replyTimeoutMs);
    } catch (const SerialError&) {
        return {};
    }
}

}  // namespace

std::optional<Result> probe(SerialTransport& port, const std::vector<int>& frameLengths, MeterTiming& timing) {
    std::optional<Result> unidentified;
    for (const int length : frameLengths) {
        writeIgnoringFailure(port, CommandFrame::zeroFilled(length));
        timing.sleep(settleDelay);
        port.purge();
        port.purge();
        const Bytes request = CommandFrame::build(MeterCommand::model, length);
        writeIgnoringFailure(port, request);
        Bytes reply = readIgnoringFailure(port);
        // A second try after another settle and purge, with the same request; only its reply is
        // judged from here on.
        if (!MeterCatalog::identify(reply)) {
            timing.sleep(settleDelay);
            port.purge();
            writeIgnoringFailure(port, request);
            reply = readIgnoringFailure(port);
        }
        if (auto model = MeterCatalog::identify(reply)) return Result{model, length, std::move(reply)};
        // Only the first length with unrecognised bytes is kept: with lengths 8 and 10, unknown
        // bytes at 8 and silence at 10 give a Result for 8 with no model.
        if (!reply.empty() && !unidentified) unidentified = Result{std::nullopt, length, std::move(reply)};
    }
    return unidentified;
}

}  // namespace MeterProbe
