// The version 2+ part of a TZif file, and offsets read from it at instants
// before, among and after its transitions, over the range TimeZone uses.
#include "fuzz/FuzzCheck.h"
#include "localtime/TzifZone.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto zone = TzifZone::parse(std::span<const unsigned char>(data, size));
    if (!zone) return 0;
    // TimeZone asks for instants within this range only.
    constexpr std::int64_t lowest = -100'000'000'000'000'000;
    constexpr std::int64_t highest = 100'000'000'000'000'000;
    for (const std::int64_t second : {lowest, lowest + 1, std::int64_t{-1} << 40, std::int64_t{-1}, std::int64_t{0},
                                      std::int64_t{1795078800}, std::int64_t{4102444800}, std::int64_t{1} << 40,
                                      highest - 1, highest}) {
        (void)zone->offsetAt(second);
    }
    // Instants taken from the input itself land on its own transitions.
    for (std::size_t i = 0; i + 8 <= size && i < 512; i += 8) {
        std::int64_t second = 0;
        for (int b = 0; b < 8; ++b) second = static_cast<std::int64_t>(static_cast<std::uint64_t>(second) << 8 | data[i + b]);
        (void)zone->offsetAt(std::clamp(second, lowest, highest));
    }
    return 0;
}
