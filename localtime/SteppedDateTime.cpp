#include "localtime/SteppedDateTime.h"

#include "localtime/CivilDate.h"
#include "localtime/FieldDigits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

SteppedDateTime::SteppedDateTime(TimeZone zone, bool millis)
    : zone_(std::move(zone)), millis_(millis), day_(std::numeric_limits<std::int64_t>::min()) {}

char* SteppedDateTime::write(char* out, double instant) {
    // The instant to the microsecond and clamped as Calendar::fields takes
    // it, so that every text is the one LocalTime::format gives.
    double scaled = std::isfinite(instant) ? std::round(instant * 1e6) : 0.0;
    scaled = std::fmax(-1e18, std::fmin(1e18, scaled));
    const auto micro = static_cast<std::int64_t>(scaled);
    const std::int64_t second = CivilDate::floorDiv(micro, 1000000);
    const int microsecond = static_cast<int>(micro - second * 1000000);
    // The offset is asked at every instant and the day follows from it, so
    // a change of offset within a day moves the clock as format does.
    const std::int64_t local = second + zone_.offsetAtSecond(second);
    const std::int64_t day = CivilDate::floorDiv(local, 86400);
    if (day != day_) {
        const CivilDate::YearMonthDay date = CivilDate::civilFromDays(day);
        char* at = FieldDigits::putPadded(date_, date.year, 4);
        *at++ = '-';
        at = FieldDigits::put2(at, date.month);
        *at++ = '-';
        at = FieldDigits::put2(at, date.day);
        *at++ = ' ';
        dateSize_ = static_cast<std::size_t>(at - date_);
        day_ = day;
    }
    const int secondOfDay = static_cast<int>(local - day * 86400);
    out = std::copy_n(date_, dateSize_, out);
    out = FieldDigits::put2(out, secondOfDay / 3600);
    *out++ = ':';
    out = FieldDigits::put2(out, secondOfDay % 3600 / 60);
    *out++ = ':';
    out = FieldDigits::put2(out, secondOfDay % 60);
    if (millis_) {
        *out++ = '.';
        out = FieldDigits::put3(out, microsecond / 1000);
    }
    return out;
}
