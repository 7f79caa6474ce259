/*
 * Reads the JSON number at the start of a text by the JSON grammar, then converts the token to a
 * double or to a signed 64-bit index. magnitude parses the digits without the sign for both
 * conversions, and scanAnyDouble chains scan and asDouble for the cases the inline fast path
 * passes on.
 */
#include "core/files/JSONNumber.h"

#include <fast_float/fast_float.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace JSONNumber {

namespace {

using detail::int64Magnitude;
using detail::integerAsDouble;
using detail::isDigit;

// The magnitude of an integer token, none beyond 64 bits.
std::optional<std::uint64_t> magnitude(std::string_view token) {
    // With the sign stripped, from_chars reads an unsigned magnitude, so "-0" gives 0.
    const std::string_view digits = token.front() == '-' ? token.substr(1) : token;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits past 2^64 - 1, such as "18446744073709551616", overflow and give none.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Token> scan(std::string_view text) {
    std::size_t i = 0;
    const auto digitsFrom = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i > start;
    };
    if (i < text.size() && text[i] == '-') ++i;
    // A leading zero is taken alone: in "012]" the token has length 1, and the '1' is left for the
    // caller to reject.
    if (i < text.size() && text[i] == '0') ++i;
    else if (!(i < text.size() && text[i] >= '1' && text[i] <= '9') || !digitsFrom()) return std::nullopt;
    bool integer = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digitsFrom()) return std::nullopt;
        integer = false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digitsFrom()) return std::nullopt;
        integer = false;
    }
    // "12" at the very end of the text gives none, since a following buffer might extend it.
    if (i >= text.size()) return std::nullopt;  // the number might go on
    return Token{i, integer};
}

std::optional<double> asDouble(std::string_view token, bool integer) {
    // The JSON library takes an integer as unsigned, or as signed when
    // negative, and only one that does not fit as a double.
    if (integer) {
        // An integer beyond 64 bits, or a negative one below -2^63 such as "-9223372036854775809",
        // skips this branch and is rounded by fast_float instead.
        if (const std::optional<std::uint64_t> m = magnitude(token)) {
            if (const std::optional<double> value = integerAsDouble(*m, token.front() == '-')) return value;
        }
    }
    double value = 0;
    const auto result = fast_float::from_chars(token.data(), token.data() + token.size(), value);
    // A partial parse or an overflow to infinity, as with "1e400", gives none.
    if (result.ec != std::errc() || result.ptr != token.data() + token.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Scanned> detail::scanAnyDouble(std::string_view text) {
    const std::optional<Token> token = scan(text);
    if (!token) return std::nullopt;
    const std::optional<double> value = asDouble(text.substr(0, token->length), token->integer);
    if (!value) return std::nullopt;
    return Scanned{token->length, *value};
}

std::optional<std::int64_t> asIndex(std::string_view token, bool integer) {
    if (!integer) return std::nullopt;
    const std::optional<std::uint64_t> m = magnitude(token);
    if (!m) return std::nullopt;
    if (token.front() != '-') {
        // For a positive token, 2^63 (9223372036854775808) is already out of range.
        if (*m >= int64Magnitude) return std::nullopt;
        return static_cast<std::int64_t>(*m);
    }
    if (*m > int64Magnitude) return std::nullopt;
    // -2^63 is mapped to the minimum directly, because negating 2^63 as a signed 64-bit value
    // would overflow.
    return *m == int64Magnitude ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(*m);
}

}  // namespace JSONNumber
