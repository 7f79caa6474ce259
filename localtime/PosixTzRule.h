#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The POSIX TZ rule at the end of a TZif file ("CET-1CEST,M3.5.0,M10.5.0/3"),
// which gives the offsets after the file's last transition. Times of day may be
// negative or beyond 24 h, as TZif version 3 allows.
class PosixTzRule {
public:
    struct Date {
        enum class Kind { julianNoLeap, zeroBased, monthWeekDay };
        Kind kind = Kind::monthWeekDay;
        int day = 0;    // Jn: 1-365; n: 0-365; Mm.w.d: weekday 0-6
        int month = 0;  // Mm.w.d only
        int week = 0;   // Mm.w.d only, 5 meaning the last
        int timeOfDay = 7200;  // local seconds, in the time in effect before the change
    };

    // Absent for text outside the POSIX form.
    static std::optional<PosixTzRule> parse(std::string_view text);

    int standardOffset() const { return standardOffset_; }
    bool hasDaylightTime() const { return hasDaylight_; }
    int offsetAt(std::int64_t second) const;

private:
    std::int64_t changeInstant(std::int64_t year, const Date& date, int offsetBefore) const;

    int standardOffset_ = 0;  // seconds east of UTC
    int daylightOffset_ = 0;
    bool hasDaylight_ = false;
    Date start_;
    Date end_;
};
