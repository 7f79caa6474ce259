/*
 * Builds and parses command frames of a length the caller gives; parse accepts only the shape
 * build produces, so parse(build(x, n), n) gives x back.
 */
#include "core/meter/CommandFrame.h"

#include <algorithm>

#include "common/Trap.h"

namespace CommandFrame {

Bytes build(std::uint8_t letter, int length) {
    ZVR_REQUIRE(length >= 3, "CommandFrame::build: a frame has at least 3 bytes");
    Bytes frame(static_cast<std::size_t>(length), 0x00);
    frame.front() = 0x02;
    frame[1] = letter;
    frame.back() = 0x03;
    return frame;
}

Bytes build(MeterCommand command, int length) {
    return build(letter(command), length);
}

Bytes zeroFilled(int count) {
    ZVR_REQUIRE(count >= 0, "CommandFrame::zeroFilled: negative count");
    return Bytes(static_cast<std::size_t>(count), 0x00);
}

std::optional<std::uint8_t> parse(const Bytes& bytes, int length) {
    ZVR_REQUIRE(length >= 3, "CommandFrame::parse: a frame has at least 3 bytes");
    if (bytes.size() != static_cast<std::size_t>(length)) return std::nullopt;
    if (bytes.front() != 0x02 || bytes.back() != 0x03) return std::nullopt;
    // Every byte between the letter and the end marker must be zero; a 3-byte frame has none to
    // check.
    if (!std::all_of(bytes.begin() + 2, bytes.end() - 1, [](std::uint8_t b) { return b == 0x00; }))
        return std::nullopt;
    return bytes[1];
}

}  // namespace CommandFrame
