#pragma once

#include <cstdint>
#include <vector>

// Bytes as they go over the meter wire or sit in a memory image.
using Bytes = std::vector<std::uint8_t>;
