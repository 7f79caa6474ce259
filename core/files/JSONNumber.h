#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

// A JSON number read a whole token at a time, with exactly the value the
// JSON library gives it, for the long arrays of numbers that make up nearly
// all of a dataset file.
namespace JSONNumber {

struct Token {
    std::size_t length;
    bool integer;  // no fraction and no exponent
};

// The number that starts the text, when a whole one does and a character
// follows it: none where the text starts otherwise, breaks the number's
// grammar or ends within it.
std::optional<Token> scan(std::string_view text);

// As a double, the way the JSON library reads an element into a double: an
// integer that fits in 64 bits becomes that integer converted, any other
// number the double nearest to its decimal value, which is exactly what
// strtod gives ("-0" is the integer 0, "-0.0" the double -0). None for a
// number beyond a double's range, which the JSON library refuses.
std::optional<double> asDouble(std::string_view token, bool integer);

struct Scanned {
    std::size_t length;
    double value;
};

namespace detail {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::uint64_t int64Magnitude = std::uint64_t{1} << 63;

// The integer as the JSON library converts it: unsigned, or signed when
// negative ("-0" is the integer 0); none beyond that range.
inline std::optional<double> integerAsDouble(std::uint64_t magnitude, bool negative) {
    if (!negative) return static_cast<double>(magnitude);
    if (magnitude > int64Magnitude) return std::nullopt;
    return static_cast<double>(magnitude == int64Magnitude ? std::numeric_limits<std::int64_t>::min()
                                                           : -static_cast<std::int64_t>(magnitude));
}

// Below both, the digits and the power of ten are exact doubles, so one
// correctly rounded division gives the double nearest to the decimal, as
// strtod does.
constexpr std::uint64_t exactMantissa = std::uint64_t{1} << 53;
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Digits that always fit in 64 bits.
constexpr std::size_t safeDigits = 19;

// scan, then asDouble: for what the quick conversion leaves.
std::optional<Scanned> scanAnyDouble(std::string_view text);

}  // namespace detail

// scan and asDouble at once, with the same answer: the number that starts
// the text and its value, none where either gives none. The short decimals
// a dataset file is made of are converted as their digits are read, without
// a look at the text's end where it leaves room for the longest of them.
inline std::optional<Scanned> scanDouble(std::string_view text) {
    using namespace detail;
    // A sign, the point, one digit more than are taken, and the character after.
    constexpr std::size_t room = 1 + 1 + (safeDigits + 1) + 1;
    if (text.size() <= room) return scanAnyDouble(text);
    const char* const start = text.data();
    const char* p = start;
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* const first = p;
    std::uint64_t digits = 0;
    std::size_t taken = 0;  // at most safeDigits + 1, which keeps p within the room
    for (; isDigit(*p) && taken <= safeDigits; ++p, ++taken) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    // A leading zero ends the number; the grammar's other turns are left.
    if (p == first || (*first == '0' && p - first > 1) || taken > safeDigits) return scanAnyDouble(text);
    if (*p != '.') {
        if (*p == 'e' || *p == 'E') return scanAnyDouble(text);
        if (const std::optional<double> value = integerAsDouble(digits, negative))
            return Scanned{static_cast<std::size_t>(p - start), *value};
        return scanAnyDouble(text);
    }
    const char* const point = p++;
    for (; isDigit(*p) && taken <= safeDigits; ++p, ++taken) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    const auto fractionDigits = static_cast<std::size_t>(p - point - 1);
    if (fractionDigits == 0 || taken > safeDigits || *p == 'e' || *p == 'E' || digits > exactMantissa ||
        fractionDigits >= std::size(exactPowersOfTen))
        return scanAnyDouble(text);
    const double value = static_cast<double>(digits) / exactPowersOfTen[fractionDigits];
    return Scanned{static_cast<std::size_t>(p - start), negative ? -value : value};
}

// As a flag index: an integer in the signed 64-bit range. None for any
// other number, whose fate the JSON library decides.
std::optional<std::int64_t> asIndex(std::string_view token, bool integer);

}  // namespace JSONNumber
