#pragma once

#include "localtime/Calendar.h"
#include "localtime/TimeZone.h"

#include <string>
#include <string_view>
#include <vector>

// A fixed-pattern date formatter (Gregorian, "en_US_POSIX"). Patterns use the
// Unicode field letters, repeated for the minimum width: y year, M month, d day,
// H hour 0-23, m minute, s second, S fraction digits (truncated, up to 6),
// xxx the offset as ±hh:mm. Text in single quotes, and every character that
// is not an ASCII letter, is copied; '' is a quote. Any other letter is a
// programming error.
class DateFormatter {
public:
    // In the zone library's current zone (TimeZone::current()).
    explicit DateFormatter(std::string_view pattern);
    DateFormatter(std::string_view pattern, TimeZone zone);

    const TimeZone& timeZone() const { return calendar_.timeZone(); }
    std::string string(double instant) const;

private:
    struct Token {
        char field;  // 0 for literal text
        int width;
        std::string literal;
    };

    Calendar calendar_;
    std::vector<Token> tokens_;
};
