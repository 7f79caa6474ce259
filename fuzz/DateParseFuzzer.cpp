// A date text in the ISO 8601 forms the program writes: what parses
// formats again in UTC and parses back to the same millisecond.
#include "fuzz/FuzzCheck.h"
#include "localtime/LocalTime.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto instant = LocalTime::parse(fuzzText(data, size));
    if (!instant) return 0;
    FUZZ_CHECK(std::isfinite(*instant));
    // Years 1 to 9999, the four digits the formats write.
    if (*instant < -62135596800.0 || *instant >= 253402300800.0) return 0;
    const auto text = LocalTime::format(*instant, LocalTime::Style::iso8601UTC);
    const auto again = LocalTime::parse(text);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(std::abs(*again - *instant) < 0.001 + 1e-9 * std::abs(*instant));
    (void)LocalTime::format(*instant, LocalTime::Style::iso8601Millis, TimeZone::gmt());
    (void)LocalTime::civilTime(*instant, TimeZone::gmt());
    return 0;
}
