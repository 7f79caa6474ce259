#pragma once

#include <cstddef>
#include <cstdint>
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

// As a flag index: an integer in the signed 64-bit range. None for any
// other number, whose fate the JSON library decides.
std::optional<std::int64_t> asIndex(std::string_view token, bool integer);

}  // namespace JSONNumber
