#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// A byte found or counted eight at a time, for the scans over a whole
// dataset file. The C library's memchr would serve to find one, but the one
// Wine's runtime gives the Windows build takes a byte at a time, which made
// it a fifth of reading a long file.
namespace ByteScan {

static_assert(std::endian::native == std::endian::little, "the first byte of a word is its lowest");

namespace detail {

constexpr std::uint64_t ones = 0x0101010101010101;
constexpr std::uint64_t highs = 0x8080808080808080;

inline std::uint64_t word(const char* at) {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

// The high bit of each byte of `w` that equals `byte`, and no other bit:
// exact for every byte, as no sum carries into the next byte.
inline std::uint64_t matches(std::uint64_t w, unsigned char byte) {
    const std::uint64_t x = w ^ (ones * byte);
    return ~(((x & ~highs) + ~highs) | x) & highs;
}

}  // namespace detail

// The first `byte` in from ..< to, or to.
inline const char* find(const char* from, const char* to, char byte) {
    const auto b = static_cast<unsigned char>(byte);
    for (; to - from >= 8; from += 8)
        if (const std::uint64_t m = detail::matches(detail::word(from), b)) return from + std::countr_zero(m) / 8;
    for (; from < to; ++from)
        if (*from == byte) return from;
    return to;
}

// How many of from ..< to are `byte`.
inline std::size_t count(const char* from, const char* to, char byte) {
    const auto b = static_cast<unsigned char>(byte);
    std::size_t total = 0;
    while (to - from >= 8) {
        // A count per byte lane, summed every 31 words: the sum of the eight
        // lanes must fit in one.
        std::uint64_t lanes = 0;
        for (int k = 0; k < 31 && to - from >= 8; ++k, from += 8) lanes += detail::matches(detail::word(from), b) >> 7;
        total += static_cast<std::size_t>((lanes * detail::ones) >> 56);
    }
    for (; from < to; ++from) total += *from == byte;
    return total;
}

}  // namespace ByteScan
