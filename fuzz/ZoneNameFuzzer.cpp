// A zone's name as TZ or a record gives it: an IANA name or "GMT", "GMT±hh",
// "GMT±hhmm". A name that names a zone names it again by its identifier,
// with offsets of at most a day; TZ with or without a leading ':' gives that
// zone as the system's, and any other TZ gives "GMT".
#include "fuzz/FuzzCheck.h"
#include "localtime/TimeZone.h"
#include "localtime/TzVariable.h"

#include <cstdlib>

namespace {

void checkZone(const TimeZone& zone) {
    const auto again = TimeZone::named(zone.identifier());
    FUZZ_CHECK(again && *again == zone && again->isFixed() == zone.isFixed());
    for (const std::int64_t second : {std::int64_t{-62135596800}, std::int64_t{0}, std::int64_t{1795078800},
                                      std::int64_t{253402300799}}) {
        const int offset = zone.offsetAtSecond(second);
        FUZZ_CHECK(std::abs(offset) <= 26 * 3600);
        FUZZ_CHECK(zone.offsetAt(static_cast<double>(second)) == offset);
        const std::int64_t local = second + offset;
        FUZZ_CHECK(std::abs(zone.secondOfLocal(local) - second) <= 2 * 86400);
    }
    if (zone.isFixed()) FUZZ_CHECK(TimeZone::fixed(zone.offsetAtSecond(0)) == zone);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto name = fuzzText(data, size);
    const auto zone = TimeZone::named(name);
    if (zone) checkZone(*zone);

    // An environment variable cannot hold a NUL.
    if (name.find('\0') != std::string_view::npos) return 0;
    const std::string tz(name);
    TzVariable::Override variable(tz);
    TimeZone::resetSystem();
    const TimeZone system = TimeZone::system();
    const auto named = TimeZone::named(name.starts_with(':') ? name.substr(1) : name);
    if (named) {
        FUZZ_CHECK(system == *named);
    } else {
        FUZZ_CHECK(system == TimeZone::gmt());
    }
    TimeZone::resetSystem();
    return 0;
}
