#pragma once

#include <cstdint>
#include <optional>

#include "core/meter/Bytes.h"
#include "core/meter/MeterCommand.h"

// A command frame: 02, the letter, zeros, 03. Its length belongs to the
// connection (8 or 10 bytes, found by the probe), not to the command.
namespace CommandFrame {

inline constexpr int defaultLength = 8;

// `length` is at least 3.
Bytes build(std::uint8_t letter, int length);
Bytes build(MeterCommand command, int length);

// The wake-up buffer the link and the probe send, one frame long.
Bytes zeroFilled(int count);

// The letter of a well-formed frame of exactly `length` bytes, whatever the
// letter is; nothing for anything else.
std::optional<std::uint8_t> parse(const Bytes& bytes, int length);

}  // namespace CommandFrame
