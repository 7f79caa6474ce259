#pragma once

#include <cstdint>
#include <optional>

// Packed BCD as the meter stores clock, date and interval fields: tens in the
// high nibble, units in the low nibble.
namespace BCD {

// Absent when either nibble is above 9.
std::optional<int> decode(std::uint8_t byte);

// The value must lie in 0...99; anything else is a programming error.
std::uint8_t encode(std::int64_t value);

}  // namespace BCD
