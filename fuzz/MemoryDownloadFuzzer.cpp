// A whole download from a meter whose every reply comes from the input, over
// the scripted transport on the fake clock of the serial tests.
//
// Input: byte 0 picks the frame length (bit 0: 8 or 10) and whether the
// recording check runs (bit 1). Then one reply per frame the program writes:
// a header byte, length = header & 0x7F, then that many bytes; header bit 7
// appends their sum modulo 256, so that a block can carry a valid checksum.
// A header of 0 leaves that frame unanswered.
#include "core/meter/CommandFrame.h"
#include "fuzz/FuzzCheck.h"
#include "serial/MemoryDownload.h"
#include "serial/MeterLink.h"
#include "serial/tests/FakeTiming.h"
#include "serial/tests/ScriptedTransport.h"

#include <numeric>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int frameLength = (data[0] & 0x01) ? 10 : 8;
    const bool checkRecording = data[0] & 0x02;
    std::size_t at = 1;

    FakeTiming clock;
    ScriptedTransport port(clock);
    port.onWrite = [&](const Bytes&) {
        if (at >= size) return;
        const std::uint8_t header = data[at++];
        const std::size_t length = std::min<std::size_t>(header & 0x7F, size - at);
        Bytes reply(data + at, data + at + length);
        at += length;
        if (header & 0x80) reply.push_back(static_cast<std::uint8_t>(std::accumulate(reply.begin(), reply.end(), 0u)));
        if (!reply.empty()) port.deliver(std::move(reply), std::chrono::milliseconds(5));
    };
    port.open();
    MeterLink link(port, frameLength, clock);

    int lastBlocks = 0;
    const auto outcome = MemoryDownload::run(link, checkRecording, 2000, [&](int blocks, std::optional<int> total) {
        FUZZ_CHECK(blocks == lastBlocks + 1);
        FUZZ_CHECK(total && *total >= 1);
        lastBlocks = blocks;
        return true;
    });

    if (const auto* done = outcome.as<MemoryDownload::Outcome::Completed>()) {
        FUZZ_CHECK(done->raw.size() % MemoryDownload::payloadLength == 0);
        FUZZ_CHECK(static_cast<int>(done->raw.size()) / MemoryDownload::payloadLength == lastBlocks);
        FUZZ_CHECK(MemoryImage::parse(done->raw) == done->image);
    } else if (const auto* failed = outcome.as<MemoryDownload::Outcome::Failed>()) {
        FUZZ_CHECK(!failed->text.empty());
        FUZZ_CHECK(failed->partial.size() % MemoryDownload::payloadLength == 0);
    }
    FUZZ_CHECK(!outcome.as<MemoryDownload::Outcome::Cancelled>());
    // Every frame the program wrote is a whole command frame of the link's length.
    for (const auto& frame : port.writes) {
        if (frame == CommandFrame::zeroFilled(frameLength)) continue;
        FUZZ_CHECK(CommandFrame::parse(frame, frameLength).has_value());
    }
    return 0;
}
