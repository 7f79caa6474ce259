/*
 * Converts single bytes between packed BCD and 0...99: decode rejects any nibble above 9, and
 * encode traps on values out of range.
 */
#include "core/meter/BCD.h"

#include "common/Trap.h"

namespace BCD {

std::optional<int> decode(std::uint8_t byte) {
    const int tens = byte >> 4;
    const int units = byte & 0x0F;
    if (tens > 9 || units > 9) return std::nullopt;
    return tens * 10 + units;
}

std::uint8_t encode(std::int64_t value) {
    ZVR_REQUIRE(value >= 0 && value <= 99, "BCD::encode: value outside 0...99");
    return static_cast<std::uint8_t>(((value / 10) << 4) | (value % 10));
}

}  // namespace BCD
