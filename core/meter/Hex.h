#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Hexadecimal text of raw bytes, as failure texts show meter replies.
namespace Hex {

// Every byte as two upper-case digits, the separator only between bytes.
std::string string(std::span<const std::uint8_t> bytes, std::string_view separator);

// Reads pairs of hex digits; white space (in the Unicode sense), "-" and ","
// are dropped first. Absent for an odd digit count or a pair that is no byte.
std::optional<std::vector<std::uint8_t>> bytes(std::string_view text);

}  // namespace Hex
