// A POSIX TZ rule as a TZif footer holds it, and the offsets it gives over
// the range of instants TimeZone asks for.
#include "fuzz/FuzzCheck.h"
#include "localtime/PosixTzRule.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto rule = PosixTzRule::parse(fuzzText(data, size));
    if (!rule) return 0;
    FUZZ_CHECK(std::abs(rule->standardOffset()) <= 25 * 3600);
    // TimeZone asks for instants within this range only.
    constexpr std::int64_t lowest = -100'000'000'000'000'000;
    constexpr std::int64_t highest = 100'000'000'000'000'000;
    for (const std::int64_t second : {lowest, lowest + 1, std::int64_t{-1} << 40, std::int64_t{-62135596800},
                                      std::int64_t{-1}, std::int64_t{0}, std::int64_t{951782400},
                                      std::int64_t{1795078800}, std::int64_t{253402300799}, std::int64_t{1} << 40,
                                      highest - 1, highest}) {
        const int offset = rule->offsetAt(second);
        FUZZ_CHECK(std::abs(offset) <= 50 * 3600);
    }
    // Through a year hour by hour, where the changes fall.
    for (std::int64_t second = 1795078800; second < 1795078800 + 366 * 86400; second += 3600 * 7) (void)rule->offsetAt(second);
    return 0;
}
