/*
 * Compiles a date pattern once into a list of tokens, each either literal text or a field letter
 * with its run length, and formats instants by walking that list. The constructor traps on an
 * unknown letter or an unclosed quote, so any formatter that gets built can format. string() asks
 * the calendar for the instant's fields once, then writes each token in turn.
 */
#include "localtime/DateFormatter.h"

#include "common/Trap.h"
#include "localtime/FieldDigits.h"

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

DateFormatter::DateFormatter(std::string_view pattern) : DateFormatter(pattern, TimeZone::current()) {}

DateFormatter::DateFormatter(std::string_view pattern, TimeZone zone) : calendar_(std::move(zone)) {
    std::string literal;
    // Adjacent literal characters, quoted or not, build up in one string. They become one token
    // when a field starts or the pattern ends.
    auto flush = [&] {
        if (!literal.empty()) tokens_.push_back({0, 0, std::move(literal)});
        literal.clear();
    };
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'') {
            // Two quotes outside quoted text make one literal quote: "HH''mm" writes 10'30.
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                literal += '\'';
                i += 2;
                continue;
            }
            // Quoted text runs to the next lone quote; '' inside it is a quote.
            for (++i;; ++i) {
                ZVR_REQUIRE(i < pattern.size(), "date pattern has an unclosed quote");
                if (pattern[i] != '\'') {
                    literal += pattern[i];
                } else if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                    literal += '\'';
                    ++i;
                } else {
                    break;
                }
            }
            // Steps past the closing quote.
            ++i;
            continue;
        }
        // Only ASCII letters are fields, so digits, punctuation and the bytes of non-ASCII text
        // are copied as they are.
        if (!isAsciiLetter(c)) {
            literal += c;
            ++i;
            continue;
        }
        // A run of the same letter is one field whose width is the run length: "yyyy" gives width
        // 4, "yyyyy" width 5.
        std::size_t run = i;
        while (run < pattern.size() && pattern[run] == c) ++run;
        int width = static_cast<int>(run - i);
        // S stops at 6 because fractions come from microseconds. x is accepted only as xxx.
        bool known = c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's' ||
                     (c == 'S' && width <= 6) || (c == 'x' && width == 3);
        ZVR_REQUIRE(known, std::string("date pattern field not supported: ") + std::string(pattern.substr(i, width)));
        flush();
        tokens_.push_back({c, width, {}});
        i = run;
    }
    flush();
}

std::string DateFormatter::string(double instant) const {
    Calendar::Fields f = calendar_.fields(instant);
    std::string out;
    for (const Token& t : tokens_) {
        switch (t.field) {
        case 0: out += t.literal; break;
        case 'y': out += FieldDigits::zeroPadded(f.year, t.width); break;
        case 'M': out += FieldDigits::zeroPadded(f.month, t.width); break;
        case 'd': out += FieldDigits::zeroPadded(f.day, t.width); break;
        case 'H': out += FieldDigits::zeroPadded(f.hour, t.width); break;
        case 'm': out += FieldDigits::zeroPadded(f.minute, t.width); break;
        case 's': out += FieldDigits::zeroPadded(f.second, t.width); break;
        case 'S': {
            int digits = f.microsecond;
            // Truncates the microseconds to the width: at width 3, 123456 drops three digits and
            // becomes 123.
            for (int w = 6; w > t.width; --w) digits /= 10;
            out += FieldDigits::zeroPadded(digits, t.width);
            break;
        }
        case 'x': out += FieldDigits::offsetText(f.offsetSeconds); break;
        }
    }
    return out;
}
