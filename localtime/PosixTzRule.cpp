/*
 * Reads the POSIX TZ rule text into a standard offset, an optional daylight offset and two change
 * dates, and answers the offset in force at a UTC second. A Reader built on TextCursor consumes
 * the text front to back, and any missing, out-of-range or leftover field makes parse answer
 * nothing. offsetAt converts each rule date of the neighbouring years to a UTC instant through
 * changeInstant and takes the latest change at or before the instant. Offsets are written as hours
 * west of UTC and are stored negated, as seconds east.
 */
#include "localtime/PosixTzRule.h"

#include "localtime/CivilDate.h"
#include "localtime/TextCursor.h"

namespace {

class Reader : public TextCursor {
public:
    using TextCursor::TextCursor;

    // An abbreviation: three or more letters, or one or more bytes inside < >.
    bool name() {
        // Bracketed names count any bytes up to '>', so "<+0330>" passes with one or more bytes;
        // unbracketed names need three letters or more.
        int length = 0;
        if (take('<')) {
            while (!atEnd() && peek() != '>') {
                next();
                ++length;
            }
            return take('>') && length >= 1;
        }
        while (isLetter()) {
            next();
            ++length;
        }
        return length >= 3;
    }

    std::optional<int> number(int maxValue) {
        if (!isDigit()) return std::nullopt;
        int value = 0;
        while (isDigit()) {
            // The bound is checked after every digit, so the value cannot overflow; "366" against
            // 365 fails at its third digit.
            value = value * 10 + (next() - '0');
            if (value > maxValue) return std::nullopt;
        }
        return value;
    }

    // [+-]hh[:mm[:ss]] in seconds, sign as written.
    std::optional<int> time(int maxHours) {
        // "-5:30" gives -19800; the sign applies to the whole sum.
        int sign = 1;
        if (take('-')) sign = -1;
        else take('+');
        auto hours = number(maxHours);
        if (!hours) return std::nullopt;
        int seconds = *hours * 3600;
        if (take(':')) {
            auto minutes = number(59);
            if (!minutes) return std::nullopt;
            seconds += *minutes * 60;
            if (take(':')) {
                auto secs = number(59);
                if (!secs) return std::nullopt;
                seconds += *secs;
            }
        }
        return sign * seconds;
    }

    std::optional<PosixTzRule::Date> date() {
        PosixTzRule::Date d;
        if (take('J')) {
            auto n = number(365);
            // Jn has no day 0.
            if (!n || *n < 1) return std::nullopt;
            d.kind = PosixTzRule::Date::Kind::julianNoLeap;
            d.day = *n;
        } else if (take('M')) {
            auto m = number(12);
            if (!m || *m < 1 || !take('.')) return std::nullopt;
            auto w = number(5);
            if (!w || *w < 1 || !take('.')) return std::nullopt;
            auto wd = number(6);
            if (!wd) return std::nullopt;
            d.kind = PosixTzRule::Date::Kind::monthWeekDay;
            d.month = *m;
            d.week = *w;
            d.day = *wd;
        } else {
            auto n = number(365);
            if (!n) return std::nullopt;
            d.kind = PosixTzRule::Date::Kind::zeroBased;
            d.day = *n;
        }
        if (take('/')) {
            // Hours up to 167 and a sign are accepted, so change times may lie days before or
            // after the date.
            auto t = time(167);
            if (!t) return std::nullopt;
            d.timeOfDay = *t;
        }
        return d;
    }
};

std::int64_t dayOfYearStart(std::int64_t year) { return CivilDate::daysFromCivil(year, 1, 1); }

}  // namespace

std::optional<PosixTzRule> PosixTzRule::parse(std::string_view text) {
    Reader in(text);
    PosixTzRule rule;
    if (!in.name()) return std::nullopt;
    auto west = in.time(24);
    if (!west) return std::nullopt;
    // "CET-1" reads west as -3600, giving 3600 east.
    rule.standardOffset_ = -*west;
    if (in.atEnd()) return rule;
    if (!in.name()) return std::nullopt;
    rule.hasDaylight_ = true;
    // Without its own offset, daylight time is one hour ahead of standard time.
    rule.daylightOffset_ = rule.standardOffset_ + 3600;
    // A second offset is read only when the next byte is not ','.
    if (in.peek() != ',' && !in.atEnd()) {
        auto dstWest = in.time(24);
        if (!dstWest) return std::nullopt;
        rule.daylightOffset_ = -*dstWest;
    }
    if (in.atEnd()) {
        // No dates given: POSIX leaves them to the implementation; the
        // United States rule is the customary choice.
        rule.start_ = {Date::Kind::monthWeekDay, 0, 3, 2, 7200};
        // Field order is kind, day, month, week, timeOfDay: the second Sunday of March and the
        // first Sunday of November, both at 02:00.
        rule.end_ = {Date::Kind::monthWeekDay, 0, 11, 1, 7200};
        return rule;
    }
    if (!in.take(',')) return std::nullopt;
    auto start = in.date();
    if (!start || !in.take(',')) return std::nullopt;
    auto end = in.date();
    if (!end || !in.atEnd()) return std::nullopt;
    rule.start_ = *start;
    rule.end_ = *end;
    return rule;
}

std::int64_t PosixTzRule::changeInstant(std::int64_t year, const Date& date, int offsetBefore) const {
    std::int64_t days = 0;
    switch (date.kind) {
    case Date::Kind::julianNoLeap:
        // J60 is always 1 March, so in a leap year one day is added to skip 29 February; for J60
        // in a leap year that is 59 + 1 days after 1 January.
        days = dayOfYearStart(year) + date.day - 1 +
               (CivilDate::isLeapYear(year) && date.day >= 60 ? 1 : 0);
        break;
    case Date::Kind::zeroBased:
        // Counted from 1 January, day 59 is 29 February in leap years.
        days = dayOfYearStart(year) + date.day;
        break;
    case Date::Kind::monthWeekDay: {
        std::int64_t first = CivilDate::daysFromCivil(year, date.month, 1);
        int firstWeekday = CivilDate::weekdayFromDays(first);
        // When the 1st falls on weekday 5 and d is 0, the first match is day 3; week 2 gives day
        // 10.
        int day = 1 + (date.day - firstWeekday + 7) % 7 + (date.week - 1) * 7;
        int length = CivilDate::daysInMonth(year, date.month);
        while (day > length) day -= 7;
        days = first + day - 1;
        break;
    }
    }
    // The start is written in standard time and the end in daylight time, so subtracting that
    // offset turns local seconds into UTC.
    return days * 86400 + date.timeOfDay - offsetBefore;
}

int PosixTzRule::offsetAt(std::int64_t second) const {
    if (!hasDaylight_) return standardOffset_;
    // A change may fall in a neighbouring year (times beyond 24 h, or a
    // southern rule), so the changes of three years decide; the latest change
    // at or before the instant wins. A tie (permanent daylight time written as
    // a change at the very end of the year) goes to the start of daylight time.
    std::int64_t year =
        CivilDate::civilFromDays(CivilDate::floorDiv(second + standardOffset_, 86400)).year;
    // If none of the six changes is at or before the instant, daylight stays false and standard
    // time applies.
    std::int64_t bestAt = INT64_MIN;
    bool daylight = false;
    for (std::int64_t y = year - 1; y <= year + 1; ++y) {
        std::int64_t endAt = changeInstant(y, end_, daylightOffset_);
        if (endAt <= second && endAt > bestAt) {
            bestAt = endAt;
            daylight = false;
        }
        std::int64_t startAt = changeInstant(y, start_, standardOffset_);
        if (startAt <= second && startAt >= bestAt) {
            bestAt = startAt;
            daylight = true;
        }
    }
    return daylight ? daylightOffset_ : standardOffset_;
}
