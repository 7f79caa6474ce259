// A command frame as the simulated meter reads it: the first byte picks the
// connection's frame length, the rest is the frame.
#include "core/meter/CommandFrame.h"
#include "core/meter/MeterCommand.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int length = 3 + data[0] % 14;
    const Bytes frame(data + 1, data + size);
    const auto letter = CommandFrame::parse(frame, length);
    if (letter) {
        FUZZ_CHECK(CommandFrame::build(*letter, length) == frame);
        if (const auto command = meterCommandFromLetter(*letter))
            FUZZ_CHECK(CommandFrame::build(*command, length) == frame);
    } else {
        FUZZ_CHECK(static_cast<int>(frame.size()) != length || frame.front() != 0x02 || frame.back() != 0x03 ||
                   CommandFrame::build(frame[1], length) != frame);
    }
    return 0;
}
