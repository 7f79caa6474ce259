#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading the program's arguments (those after the program name). Names are
// compared with whole arguments, exactly; nothing is reported: an option
// without its value, or a value that does not read, counts as absent.
namespace CommandLine {

// The argument right after the first one equal to `name`; absent when no
// argument is the name or that argument is the last one. The value may look
// like another option.
std::optional<std::string> optionValue(const std::vector<std::string>& arguments, std::string_view name);

// The whole text as a decimal integer: an optional sign and one or more
// digits, within the signed 64-bit range. Blanks, a point or an exponent make
// it not read.
std::optional<std::int64_t> readInteger(std::string_view text);

// The whole text as a decimal number: an optional sign, digits with an
// optional point (a digit on at least one side of it), an optional exponent.
// Blanks, infinities, NaN, hexadecimal forms and a number beyond the double
// range make it not read.
std::optional<double> readNumber(std::string_view text);

// The first argument ending with ".rvq" in any case, option values included.
std::optional<std::string> datasetArgument(const std::vector<std::string>& arguments);

}  // namespace CommandLine
