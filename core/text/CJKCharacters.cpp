/*
 * Sorts a Unicode scalar into CJK or not by fixed ranges of code points, and scans UTF-8 text for
 * the first such scalar.
 */
#include "core/text/CJKCharacters.h"

#include "common/Utf.h"

bool isCJK(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool holdsCJK(std::string_view text) {
    // Reads one scalar at a time and stops at the first CJK one.
    for (std::size_t at = 0; at < text.size();)
        if (isCJK(Utf::nextScalar(text, at))) return true;
    return false;
}
