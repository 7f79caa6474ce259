// A whole download from a meter whose every reply comes from the input, over
// the scripted transport on the fake clock of the serial tests.
//
// Input: byte 0 picks the frame length (bit 0: 8 or 10) and whether the
// recording check runs (bit 1). Then the replies (ScriptedReplies); header
// bit 7 appends the checksum, so that a block can carry a valid one.
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScriptedReplies.h"
#include "serial/MemoryDownload.h"
#include "serial/MeterLink.h"
#include "serial/tests/FakeTiming.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int frameLength = (data[0] & 0x01) ? 10 : 8;
    const bool checkRecording = data[0] & 0x02;
    FakeTiming clock;
    ScriptedTransport port(clock);
    ScriptedReplies replies(data + 1, size - 1, ScriptedReplies::FlagBit::checksum);
    replies.answer(port);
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
    FUZZ_CHECK(wroteOnlyCommandFrames(port, {frameLength}));
    return 0;
}
