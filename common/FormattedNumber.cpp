/*
 * Formats in two passes: snprintf with no buffer measures the text, then writes it into a string
 * exactly that long.
 */
#include "common/FormattedNumber.h"

#include <cstdio>

std::string formattedNumber(const char* format, double value) {
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    // The extra byte is the string's own terminator slot, which takes the NUL that snprintf
    // writes.
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}
