#include "Win32Kit/GraphemeCount.h"

#include "common/Utf.h"

#include <string>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Combining marks of the common scripts, joiners, variation selectors, emoji
// modifiers and tags: code points that never start a character of their own.
constexpr Range extenders[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D},
    {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
    {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

// The Indic blocks from Devanagari to Malayalam share one layout: signs and
// vowel marks sit at the same offsets within each 128-point block.
bool isIndicMark(char32_t c) {
    if (c < 0x0900 || c > 0x0DFF) return false;
    const char32_t offset = c & 0x7F;
    return (offset >= 0x01 && offset <= 0x03) || offset == 0x3C || (offset >= 0x3E && offset <= 0x4D) ||
           (offset >= 0x51 && offset <= 0x57) || (offset >= 0x62 && offset <= 0x63);
}

bool extends(char32_t c) {
    for (const Range& r : extenders)
        if (c >= r.first && c <= r.last) return true;
    return isIndicMark(c);
}

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

constexpr char32_t zeroWidthJoiner = 0x200D;

}  // namespace

std::size_t graphemeCount(std::string_view utf8) {
    const std::u16string units = Utf::toUtf16(utf8);
    std::size_t count = 0;
    char32_t previous = 0;
    bool openFlag = false;  // a regional indicator still waiting for its pair
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);

        const bool joins = count > 0 && (extends(c) || previous == zeroWidthJoiner ||
                                         (previous == u'\r' && c == u'\n') || (openFlag && isRegionalIndicator(c)));
        if (!joins) ++count;
        openFlag = isRegionalIndicator(c) && !(joins && openFlag);
        previous = c;
    }
    return count;
}
