#include "localtime/CivilDate.h"
#include "localtime/TimeZoneSystem.h"

namespace {

// Seconds from 1601-01-01, the FILETIME epoch, to 1970-01-01.
constexpr std::int64_t fileTimeEpochOffset = 11644473600;

}  // namespace

// The same checks and arithmetic as SystemTimeToFileTime and FileTimeToSystemTime,
// so that the resolution computes identically under test and on Windows.
std::optional<std::int64_t> TimeZoneSystem::secondsOf(const SystemTime& t) {
    if (t.year < 1601 || t.year > 30827 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > CivilDate::daysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59 || t.milliseconds < 0 || t.milliseconds > 999) {
        return std::nullopt;
    }
    return CivilDate::daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

TimeZoneSystem::SystemTime TimeZoneSystem::systemTimeOf(std::int64_t seconds) {
    if (seconds < -fileTimeEpochOffset) seconds = -fileTimeEpochOffset;
    std::int64_t days = CivilDate::floorDiv(seconds, 86400);
    int sod = static_cast<int>(seconds - days * 86400);
    auto ymd = CivilDate::civilFromDays(days);
    return {static_cast<int>(ymd.year), ymd.month, CivilDate::weekdayFromDays(days), ymd.day,
            sod / 3600, sod % 3600 / 60, sod % 60, 0};
}
