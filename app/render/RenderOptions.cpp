/*
 * Reads the render test's own options from the argument list: the view and its default size,
 * "--size" as W x H, comma pairs and bare flags. Every split drops empty pieces, so "3xx4" still
 * gives the two pieces "3" and "4". readFloatingPoint widens CommandLine::readNumber so that
 * infinities, NaNs and out-of-range numbers come back as values that are not finite.
 * isDrawableSize then refuses them, which lets chosenSize tell an unreadable "--size" (use the
 * default) from a readable one that cannot be drawn (fail the run).
 */
#include "app/render/RenderOptions.h"

#include "app/main/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace RenderTest {
namespace {

// The one separator test that every splitting rule of the render test uses.
auto isSeparator(char separator) {
    return [separator](char c) { return c == separator; };
}

// Each byte is cast to unsigned char before std::tolower, because tolower takes only values an
// unsigned char can hold (or EOF), and a plain char may be negative.
std::string lowered(std::string_view text) {
    std::string result(text);
    for (auto& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

// Only the exact lowercase spellings pick the record or preview view; an absent option is unequal
// to both strings and falls through to main, as does "Record".
View viewOption(const Arguments& arguments) {
    const auto value = CommandLine::optionValue(arguments, "--view");
    if (value == "record") return View::record;
    if (value == "preview") return View::preview;
    return View::main;
}

// The main size sits after the switch, so any View value, named or not, gets a size.
NumberPair defaultSize(View view) {
    switch (view) {
    case View::record:
        return {1120, 740};
    case View::preview:
        return {1040, 720};
    case View::main:
        break;
    }
    return {1024, 720};
}

// The loop runs one step past the end so that the last piece is closed there, and a piece is
// pushed only when it has at least one character. Example: ",a,,b," split at ',' gives "a" and
// "b". The views point into text, which must outlive them.
std::vector<std::string_view> splitPieces(std::string_view text, char separator) {
    const auto separates = isSeparator(separator);
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !separates(text[i])) continue;
        if (i > start) pieces.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return pieces;
}

std::optional<double> readFloatingPoint(std::string_view text) {
    if (const auto number = CommandLine::readNumber(text)) return number;
    // What readNumber leaves out on purpose: "inf", "nan" and numbers too
    // large (or too small) for a double. from_chars knows their spellings.
    std::string_view digits = text;
    // from_chars takes a leading '-' but not a '+', so one '+' is removed here first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    // One sign at most: "+-5" is no number.
    if (digits.empty() || (digits.size() < text.size() && (digits.front() == '+' || digits.front() == '-')))
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    // Characters left over after the number refuse the whole text, so "5px" is no number.
    if (end != digits.data() + digits.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Beyond the range: an infinity, unless the exponent was negative,
        // which leaves a number too close to zero to hold.
        const bool negative = digits.front() == '-';
        const auto e = digits.find_first_of("eE");
        // A '-' right after the exponent letter marks underflow: "1e-400" reads as 0, while
        // "1e400" reads as infinity and "-1e400" as minus infinity.
        const bool tiny = e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-';
        const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -magnitude : magnitude;
    }
    // Any other error, such as the invalid_argument from "abc", refuses the text.
    if (error != std::errc()) return std::nullopt;
    return value;
}

// Lowering first lets "800X600" split at 'x' just as "800x600" does; one piece or three ("1x2x3")
// refuse the size.
std::optional<NumberPair> parseSizeOption(std::string_view value) {
    const std::string text = lowered(value);
    const auto pieces = splitPieces(text, 'x');
    if (pieces.size() != 2) return std::nullopt;
    const auto width = readFloatingPoint(pieces[0]);
    const auto height = readFloatingPoint(pieces[1]);
    if (!width || !height) return std::nullopt;
    return NumberPair{*width, *height};
}

// Unlike parseSizeOption, a piece that does not read is skipped rather than refusing the pair:
// "1,abc,2" gives (1, 2), while "1,2,3" is refused.
std::optional<NumberPair> parsePairOption(const Arguments& arguments, std::string_view name) {
    const auto value = CommandLine::optionValue(arguments, name);
    if (!value) return std::nullopt;
    std::vector<double> numbers;
    for (const auto piece : splitPieces(*value, ','))
        if (const auto number = CommandLine::readNumber(piece)) numbers.push_back(*number);
    if (numbers.size() != 2) return std::nullopt;
    return NumberPair{numbers[0], numbers[1]};
}

// A NaN fails both isfinite and side > 0; a side of exactly maxImageSide is still drawable.
bool isDrawableSize(const NumberPair& size) {
    const auto drawable = [](double side) { return std::isfinite(side) && side > 0 && side <= maxImageSide; };
    return drawable(size.first) && drawable(size.second);
}

// An absent "--size" and one that does not read both give the view's default; "800x0" reads but is
// not drawable, so the run fails.
std::optional<NumberPair> chosenSize(const Arguments& arguments, View view) {
    const auto value = CommandLine::optionValue(arguments, "--size");
    const auto size = value ? parseSizeOption(*value) : std::nullopt;
    if (!size) return defaultSize(view);
    if (!isDrawableSize(*size)) return std::nullopt;
    return size;
}

// Only whole arguments match, so "--dump-layout=1" does not count as the flag "--dump-layout".
bool hasFlag(const Arguments& arguments, std::string_view name) {
    return std::find(arguments.begin(), arguments.end(), name) != arguments.end();
}

}  // namespace RenderTest
