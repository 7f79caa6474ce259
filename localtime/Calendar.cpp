#include "localtime/Calendar.h"

#include "localtime/CivilDate.h"

#include <cmath>

Calendar::Calendar() : zone_(TimeZone::current()) {}

Calendar::Calendar(TimeZone zone) : zone_(std::move(zone)) {}

Calendar::Fields Calendar::fields(double instant) const {
    // Whole microseconds first, so that 1.9999996 s reads as 2.000000 and the
    // millisecond fields never round up past 999. Non-finite or absurd
    // instants are clamped to keep the arithmetic defined.
    double scaled = std::isfinite(instant) ? std::round(instant * 1e6) : 0.0;
    scaled = std::fmax(-1e18, std::fmin(1e18, scaled));
    auto micro = static_cast<std::int64_t>(scaled);
    std::int64_t s = CivilDate::floorDiv(micro, 1000000);
    int frac = static_cast<int>(micro - s * 1000000);
    int offset = zone_.offsetAtSecond(s);
    std::int64_t local = s + offset;
    std::int64_t days = CivilDate::floorDiv(local, 86400);
    int sod = static_cast<int>(local - days * 86400);
    auto ymd = CivilDate::civilFromDays(days);
    return {ymd.year, ymd.month, ymd.day, sod / 3600, sod % 3600 / 60, sod % 60, frac,
            CivilDate::weekdayFromDays(days), offset};
}

DateComponents Calendar::components(double instant) const {
    Fields f = fields(instant);
    return {static_cast<int>(f.year), f.month, f.day, f.hour, f.minute, f.second, f.microsecond * 1000};
}

std::optional<double> Calendar::date(const DateComponents& c) const {
    // The year bound only keeps the day arithmetic far from overflow.
    if (c.year < -1000000 || c.year > 1000000 || c.month < 1 || c.month > 12 || c.day < 1 ||
        c.day > CivilDate::daysInMonth(c.year, c.month) || c.hour < 0 || c.hour > 23 || c.minute < 0 ||
        c.minute > 59 || c.second < 0 || c.second > 59 || c.nanosecond < 0 || c.nanosecond > 999999999) {
        return std::nullopt;
    }
    std::int64_t local = CivilDate::daysFromCivil(c.year, c.month, c.day) * 86400 + c.hour * 3600 +
                         c.minute * 60 + c.second;
    return static_cast<double>(zone_.secondOfLocal(local)) + c.nanosecond / 1e9;
}
