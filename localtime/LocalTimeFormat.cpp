#include "localtime/LocalTime.h"

#include "common/Trap.h"
#include "localtime/CivilDate.h"
#include "localtime/FieldDigits.h"
#include "localtime/LocalTimeState.h"
#include "localtime/TextCursor.h"
#include "localtime/TimeZoneSystem.h"

#include <cstdlib>

namespace {

using FieldDigits::put2;
using FieldDigits::put3;
using FieldDigits::putOffset;
using FieldDigits::putPadded;

// How each style joins its parts, in the order of LocalTime::Style.
struct Layout {
    bool date;
    char dateSeparator;
    char between;  // between date and time; 0 for none
    bool time;
    char timeSeparator;
    bool millis;
    char tail;  // 'O' the offset, 'Z' a Z, 0 nothing
};

constexpr Layout layouts[] = {
    {true, '-', ' ', true, ':', false, 0},   // dateTime
    {true, '-', ' ', true, ':', true, 0},    // dateTimeMillis
    {true, '-', 0, false, ':', false, 0},    // date
    {false, '-', 0, true, ':', false, 0},    // time
    {false, '-', 0, true, ':', true, 0},     // timeMillis
    {true, 0, '_', true, 0, false, 0},       // fileStamp
    {true, '-', 'T', true, ':', false, 'O'}, // iso8601
    {true, '-', 'T', true, ':', true, 'O'},  // iso8601Millis
    {true, '-', 'T', true, ':', true, 'Z'},  // iso8601UTC
};

}  // namespace

namespace LocalTime {

std::string WallClock::description() const {
    char buffer[64];
    char* out = putPadded(buffer, year, 4);
    *out++ = '-';
    out = putPadded(out, month, 2);
    *out++ = '-';
    out = putPadded(out, day, 2);
    *out++ = ' ';
    out = putPadded(out, hour, 2);
    *out++ = ':';
    out = putPadded(out, minute, 2);
    *out++ = ':';
    out = putPadded(out, second, 2);
    *out++ = '.';
    out = putPadded(out, millisecond, 3);
    return std::string(buffer, out);
}

DateComponents WallClock::dateComponents() const {
    return {year, month, day, hour, minute, second, millisecond * 1000000};
}

CivilTime civilTime(double instant, const TimeZone& zone) {
    Calendar::Fields f = Calendar(zone).fields(instant);
    return {{static_cast<int>(f.year), f.month, f.day, f.hour, f.minute, f.second, f.microsecond / 1000, f.weekday},
            f.offsetSeconds};
}

namespace {

std::string joined(const Calendar::Fields& f, const Layout& layout) {
    char buffer[96];
    char* out = buffer;
    if (layout.date) {
        out = putPadded(out, f.year, 4);
        if (layout.dateSeparator) *out++ = layout.dateSeparator;
        out = put2(out, f.month);
        if (layout.dateSeparator) *out++ = layout.dateSeparator;
        out = put2(out, f.day);
    }
    if (layout.between) *out++ = layout.between;
    if (layout.time) {
        out = put2(out, f.hour);
        if (layout.timeSeparator) *out++ = layout.timeSeparator;
        out = put2(out, f.minute);
        if (layout.timeSeparator) *out++ = layout.timeSeparator;
        out = put2(out, f.second);
    }
    if (layout.millis) {
        *out++ = '.';
        out = put3(out, f.microsecond / 1000);
    }
    if (layout.tail == 'O') out = putOffset(out, f.offsetSeconds);
    if (layout.tail == 'Z') *out++ = 'Z';
    return std::string(buffer, out);
}

}  // namespace

std::string format(double instant, Style style, const std::optional<TimeZone>& zone) {
    Calendar cal(style == Style::iso8601UTC ? TimeZone::gmt() : zone ? *zone : currentZone());
    Calendar::Fields f = cal.fields(instant);
    const Layout& layout = layouts[static_cast<std::size_t>(style)];
    if (!layout.tail) return joined(f, layout);

    // The ISO forms are read back by parse(), so a saved file must name the
    // instant it was made of, or each save moves it again. The offset is
    // written in whole minutes: a zone whose offset has seconds (local mean
    // time) is shown on the clock of the offset as written.
    const int writtenOffset = f.offsetSeconds / 60 * 60;
    if (writtenOffset != f.offsetSeconds) f = Calendar(*TimeZone::fixed(writtenOffset)).fields(instant);
    std::string text = joined(f, layout);
    // Far from 1970 a double holds a millisecond to some microseconds only,
    // so the one read back from a text can lie just below it and truncate to
    // the one before: the next millisecond is written when it reads back at
    // or below the instant.
    if (layout.millis && f.microsecond < 999000) {
        Calendar::Fields next = f;
        next.microsecond = (f.microsecond / 1000 + 1) * 1000;
        std::string raised = joined(next, layout);
        if (parse(raised).value_or(instant + 1) <= instant) return raised;
    }
    return text;
}

std::optional<double> parse(std::string_view text) {
    TextCursor in(text);
    auto year = in.digits(4);
    if (!year || !in.take('-')) return std::nullopt;
    auto month = in.digits(2);
    if (!month || !in.take('-')) return std::nullopt;
    auto day = in.digits(2);
    if (!day) return std::nullopt;
    if (!in.take(' ') && !in.take('T') && !in.take('t')) return std::nullopt;
    auto hour = in.digits(2);
    if (!hour || !in.take(':')) return std::nullopt;
    auto minute = in.digits(2);
    if (!minute || !in.take(':')) return std::nullopt;
    auto second = in.digits(2);
    if (!second) return std::nullopt;

    double fraction = 0;
    if (in.take('.') || in.take(',')) {
        if (!in.isDigit()) return std::nullopt;
        double scale = 1;
        while (in.isDigit()) {
            scale /= 10;
            fraction += (in.next() - '0') * scale;
        }
    }

    int sign = 0;
    int offsetHour = 0, offsetMinute = 0;
    if (in.take('Z') || in.take('z')) {
        if (!in.atEnd()) return std::nullopt;
    } else {
        if (in.take('+')) sign = 1;
        else if (in.take('-')) sign = -1;
        else return std::nullopt;
        auto h = in.digits(2);
        if (!h) return std::nullopt;
        offsetHour = *h;
        if (!in.atEnd()) {
            in.take(':');
            auto m = in.digits(2);
            if (!m || !in.atEnd()) return std::nullopt;
            offsetMinute = *m;
        }
    }

    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 60 ||
        offsetHour > 18 || offsetMinute > 59) {
        return std::nullopt;
    }
    std::int64_t seconds = CivilDate::daysFromCivil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 +
                           *second - sign * (offsetHour * 3600 + offsetMinute * 60);
    return fraction + static_cast<double>(seconds);
}

Calendar calendar(const std::optional<TimeZone>& zone) { return Calendar(zone ? *zone : currentZone()); }

DateFormatter dateFormatter(std::string_view pattern, const std::optional<TimeZone>& zone) {
    double now = detail::system()->now();
    return DateFormatter(pattern, safeZone(zone ? *zone : currentZone(), now));
}

}  // namespace LocalTime
