#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

// The digits of date and time fields, written the one way that the fixed
// formats and the pattern formatter share. The writers put their bytes at
// `out` and answer the end; they sit here inline because the fixed formats
// call them per field on every formatted instant.
namespace FieldDigits {

// |value| with at least `width` digits, and a '-' for a negative value; 24
// bytes beyond the padding hold any int64.
inline char* putPadded(char* out, std::int64_t value, int width) {
    char digits[20];
    int n = 0;
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *out++ = '-';
    for (int i = n; i < width; ++i) *out++ = '0';
    while (n > 0) *out++ = digits[--n];
    return out;
}

// 0-99 as two digits.
inline char* put2(char* out, int value) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
}

// 0-999 as three digits.
inline char* put3(char* out, int value) {
    out[0] = static_cast<char>('0' + value / 100);
    out[1] = static_cast<char>('0' + value / 10 % 10);
    out[2] = static_cast<char>('0' + value % 10);
    return out + 3;
}

// "+hh:mm" or "-hh:mm"; seconds are dropped.
inline char* putOffset(char* out, int seconds) {
    *out++ = seconds < 0 ? '-' : '+';
    int magnitude = std::abs(seconds);
    out = putPadded(out, magnitude / 3600, 2);
    *out++ = ':';
    return put2(out, magnitude % 3600 / 60);
}

// Decimal digits of |value| padded with "0" to the width, "-" in front of a
// negative value: zeroPadded(-5, 2) is "-05". A width outside 0-64 is a
// programming error.
std::string zeroPadded(std::int64_t value, int width);
// "+hh:mm" or "-hh:mm"; seconds are dropped.
std::string offsetText(int seconds);

}  // namespace FieldDigits
