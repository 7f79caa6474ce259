/*
 * Failures raise DatasetFile::FileError with a reason and detail; a time is representable only if
 * finite and its civil year in the zone lies in 1 to 9999; an unknown zone identifier falls back
 * to the current zone.
 */
#include "core/files/DatasetFileRules.h"

#include "localtime/LocalTime.h"

#include <cmath>
#include <optional>
#include <utility>

namespace DatasetFileRules {

void fail(Reason reason, std::string detail) { throw DatasetFile::FileError{reason, std::move(detail)}; }

void malformed(std::string detail) { fail(Reason::malformed, std::move(detail)); }

bool isRepresentable(double instant, const TimeZone& zone) {
    constexpr double earliest = -62135596800.0 - 86400.0;  // about 0001-01-01 UTC
    constexpr double latest = 253402300799.0 + 86400.0;    // about 9999-12-31 UTC
    // The day of slack past each bound leaves near-edge times to the year check in their own zone,
    // while non-finite and far-off values never reach the civil conversion.
    if (!std::isfinite(instant) || instant < earliest || instant > latest) return false;
    int year = LocalTime::civilTime(instant, zone).wallClock.year;
    return year >= 1 && year <= 9999;
}

TimeZone zoneOrCurrent(const std::string& identifier) {
    std::optional<TimeZone> zone = LocalTime::zone(identifier);
    return zone ? *zone : LocalTime::currentZone();
}

}  // namespace DatasetFileRules
