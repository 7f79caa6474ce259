// The command line's number readers on one argument: what reads as an
// integer reads as the same number, what reads as a number is finite and
// reads back from its shortest spelling, and the render test's wider reader
// agrees wherever the strict one reads.
#include "app/main/CommandLine.h"
#include "app/render/RenderOptions.h"
#include "fuzz/FuzzCheck.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

std::string shortest(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzzText(data, size);
    const auto integer = CommandLine::readInteger(text);
    const auto number = CommandLine::readNumber(text);
    const auto wide = RenderTest::readFloatingPoint(text);

    if (integer) {
        FUZZ_CHECK(CommandLine::readInteger(std::to_string(*integer)) == integer);
        // Both round the same digits to the nearest double.
        FUZZ_CHECK(number && *number == static_cast<double>(*integer));
    }
    if (number) {
        FUZZ_CHECK(std::isfinite(*number));
        FUZZ_CHECK(CommandLine::readNumber(shortest(*number)) == number);
        FUZZ_CHECK(wide == number);
    } else if (wide && std::isfinite(*wide)) {
        // Only a number too close to zero to hold reads here and not there.
        FUZZ_CHECK(*wide == 0);
    }
    return 0;
}
