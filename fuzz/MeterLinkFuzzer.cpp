// The exchanges with a meter whose every reply comes from the input, over
// the scripted transport on the fake clock of the serial tests: readings,
// controls, the wake frame, the model question and echoed commands.
//
// Input: byte 0 picks the frame length (bit 0: 8 or 10). Bytes 1 to 4 are
// four exchanges, one each: the byte modulo 5 picks the kind, the byte
// divided by 5 its command, attempts and whether the last status is known.
// Then the replies (ScriptedReplies); header bit 7 delays a reply past the
// link's waits.
#include "core/meter/AFrameCodec.h"
#include "core/meter/MeterCatalog.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScriptedReplies.h"
#include "serial/MeterLink.h"
#include "serial/tests/FakeTiming.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t exchangeCount = 4;

void checkReading(const MeterReading& reading) {
    FUZZ_CHECK(reading.raw.size() == AFrameCodec::frameLength);
    FUZZ_CHECK(AFrameCodec::decode(reading.raw).raw == reading.raw);
}

std::vector<MeterCommand> controlCommands() {
    std::vector<MeterCommand> commands;
    std::copy_if(allMeterCommands.begin(), allMeterCommands.end(), std::back_inserter(commands), isControl);
    return commands;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 + exchangeCount) return 0;
    const int frameLength = (data[0] & 0x01) ? 10 : 8;
    FakeTiming clock;
    ScriptedTransport port(clock);
    ScriptedReplies replies(data + 1 + exchangeCount, size - 1 - exchangeCount, ScriptedReplies::FlagBit::late);
    replies.answer(port);
    port.open();
    MeterLink link(port, frameLength, clock);

    static const std::vector<MeterCommand> controls = controlCommands();
    std::optional<MeterStatus> lastStatus;
    for (std::size_t i = 0; i < exchangeCount; ++i) {
        const int kind = data[1 + i] % 5;
        const int detail = data[1 + i] / 5;
        const int attempts = 1 + detail % 3;
        switch (kind) {
        case 0:
            if (const auto reading = link.readReading(attempts)) {
                checkReading(*reading);
                lastStatus = reading->status;
            }
            break;
        case 1: {
            const MeterCommand command = controls[static_cast<std::size_t>(detail) % controls.size()];
            const auto before = detail & 0x20 ? lastStatus : std::nullopt;
            const auto result = link.control(command, before);
            if (const auto* reading = result.reading()) checkReading(*reading);
            if (const auto* applied = std::get_if<MeterLink::ControlResult::Applied>(&result.outcome); applied && before)
                FUZZ_CHECK(MeterLink::expectsChange(command, *before, applied->reading.status));
            if (const auto* reading = result.reading()) lastStatus = reading->status;
            break;
        }
        case 2:
            link.wake();
            break;
        case 3: {
            const Bytes reply = link.identify(attempts);
            FUZZ_CHECK(reply.size() <= static_cast<std::size_t>(MeterCatalog::replyLength));
            break;
        }
        default:
            (void)link.sendEchoed(allMeterCommands[static_cast<std::size_t>(detail) % allMeterCommands.size()], 500);
            break;
        }
    }
    FUZZ_CHECK(wroteOnlyCommandFrames(port, {frameLength}));
    FUZZ_CHECK(port.opened);
    return 0;
}
