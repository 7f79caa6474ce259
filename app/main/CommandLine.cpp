#include "app/main/CommandLine.h"

#include "core/files/DatasetFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace CommandLine {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end - at;
}

// from_chars takes a minus but no plus.
std::string_view withoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

char lowered(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::optional<std::string> optionValue(const std::vector<std::string>& arguments, std::string_view name) {
    const auto it = std::find(arguments.begin(), arguments.end(), name);
    if (it == arguments.end() || std::next(it) == arguments.end()) return std::nullopt;
    return *std::next(it);
}

std::optional<std::int64_t> readInteger(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (digitsFrom(text, at) == 0 || at + digitsFrom(text, at) != text.size()) return std::nullopt;
    const std::string_view number = withoutPlus(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

std::optional<double> readNumber(std::string_view text) {
    // The grammar is checked here: from_chars alone would take "inf", "nan"
    // and a leading part of the text.
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t whole = digitsFrom(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        fraction = digitsFrom(text, at);
        at += fraction;
    }
    if (whole + fraction == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exponent = digitsFrom(text, at);
        if (exponent == 0) return std::nullopt;
        at += exponent;
    }
    if (at != text.size()) return std::nullopt;
    const std::string_view number = withoutPlus(text);
    double value = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::string> datasetArgument(const std::vector<std::string>& arguments) {
    // The extension is compared in place: "." + extension as a string trips
    // GCC's -Wrestrict at -O3 inside the library's concatenation.
    const std::string_view extension = DatasetFile::fileExtension;
    for (const auto& argument : arguments) {
        if (argument.size() <= extension.size()) continue;
        const auto tail = argument.end() - static_cast<std::ptrdiff_t>(extension.size());
        // Only the last four bytes decide, and no other letter lower-cases to
        // the ASCII ones of the suffix, so ASCII folding is enough.
        const bool matches = *(tail - 1) == '.' && std::equal(extension.begin(), extension.end(), tail,
                                                              [](char s, char a) { return s == lowered(a); });
        if (matches) return argument;
    }
    return std::nullopt;
}

}  // namespace CommandLine
