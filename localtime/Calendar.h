#pragma once

#include "localtime/TimeZone.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Local date and time fields without a zone: what a calendar turns an
// instant into and back.
struct DateComponents {
    int year = 1970;
    int month = 1;   // 1-12
    int day = 1;     // 1-31
    int hour = 0;    // 0-23
    int minute = 0;
    int second = 0;
    int nanosecond = 0;

    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

// The Gregorian calendar (locale "en_US_POSIX") in one zone. Any thread.
class Calendar {
public:
    static constexpr std::string_view localeIdentifier = "en_US_POSIX";

    // In the zone library's current zone (TimeZone::current()).
    Calendar();
    explicit Calendar(TimeZone zone);

    const TimeZone& timeZone() const { return zone_; }

    // The local fields of an instant, to the microsecond, with the offset
    // that applied.
    struct Fields {
        std::int64_t year;
        int month, day, hour, minute, second;
        int microsecond;
        int weekday;  // 0 Sunday ... 6 Saturday
        int offsetSeconds;
    };
    Fields fields(double instant) const;

    // The fields of the instant in this calendar's zone; the nanoseconds are
    // those of the instant rounded to the microsecond.
    DateComponents components(double instant) const;

    // The instant of local fields. Absent when any field lies outside its
    // range (month 1-12, day within the month's length, hour 0-23, minute and
    // second 0-59, nanosecond below 10^9), so that an impossible date such as
    // 31 February is refused rather than carried into March. A time that a
    // daylight-saving change skips moves forward by the gap; a time that
    // occurs twice gives the earlier instant.
    std::optional<double> date(const DateComponents& components) const;

private:
    TimeZone zone_;
};
