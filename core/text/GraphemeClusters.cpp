#include "core/text/GraphemeClusters.h"

#include <algorithm>

#include "core/text/UnicodeTables.h"

namespace {

using UnicodeTables::GraphemeProperty;

// Decodes the scalar at `at` and advances past it; a malformed sequence
// yields U+FFFD and consumes one byte, so every byte lands in some cluster.
char32_t decode(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 1, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2, value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3, value = lead & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    if (at + length >= text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int k = 1; k <= length; ++k) {
        const unsigned char next = byte(at + k);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 2 && value < 0x800) || (length == 3 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return 0xFFFD;
    }
    at += length + 1;
    return value;
}

void encode(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

GraphemeProperty propertyOf(char32_t c) {
    // Hangul syllables are not in the table: every 28th one, from the first,
    // has no final consonant.
    if (c >= 0xAC00 && c <= 0xD7A3)
        return (c - 0xAC00) % 28 == 0 ? GraphemeProperty::lv : GraphemeProperty::lvt;
    const auto* end = UnicodeTables::breakRanges + UnicodeTables::breakRangeCount;
    const auto* after = std::upper_bound(UnicodeTables::breakRanges, end, c,
                                         [](char32_t code, const auto& range) { return code < range.first; });
    if (after == UnicodeTables::breakRanges) return GraphemeProperty::other;
    const auto& range = *(after - 1);
    return c <= range.last ? range.property : GraphemeProperty::other;
}

bool isControl(GraphemeProperty p) {
    return p == GraphemeProperty::control || p == GraphemeProperty::cr || p == GraphemeProperty::lf;
}

// The rules of the extended grapheme clusters (UAX #29) between two scalars;
// the two rules that look further back get their history from the caller.
bool breaksBetween(GraphemeProperty before, GraphemeProperty after, bool zwjAfterPictographic,
                   int regionalRun) {
    using P = GraphemeProperty;
    if (before == P::cr && after == P::lf) return false;
    if (isControl(before) || isControl(after)) return true;
    if (before == P::l && (after == P::l || after == P::v || after == P::lv || after == P::lvt)) return false;
    if ((before == P::lv || before == P::v) && (after == P::v || after == P::t)) return false;
    if ((before == P::lvt || before == P::t) && after == P::t) return false;
    if (after == P::extend || after == P::zwj || after == P::spacingMark) return false;
    if (before == P::prepend) return false;
    if (before == P::zwj && after == P::extendedPictographic && zwjAfterPictographic) return false;
    if (before == P::regionalIndicator && after == P::regionalIndicator && regionalRun % 2 == 1) return false;
    return true;
}

}  // namespace

namespace GraphemeClusters {

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> clusters;
    std::size_t at = 0, clusterStart = 0;
    GraphemeProperty before = GraphemeProperty::other;
    bool pictographicRun = false;  // an Extended_Pictographic followed by Extend only
    bool zwjAfterPictographic = false;
    int regionalRun = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const GraphemeProperty property = propertyOf(decode(text, at));
        if (start > 0 && breaksBetween(before, property, zwjAfterPictographic, regionalRun)) {
            clusters.push_back(text.substr(clusterStart, start - clusterStart));
            clusterStart = start;
        }
        zwjAfterPictographic = property == GraphemeProperty::zwj && pictographicRun;
        if (property == GraphemeProperty::extendedPictographic)
            pictographicRun = true;
        else if (property != GraphemeProperty::extend)
            pictographicRun = false;
        regionalRun = property == GraphemeProperty::regionalIndicator ? regionalRun + 1 : 0;
        before = property;
    }
    if (at > clusterStart) clusters.push_back(text.substr(clusterStart));
    return clusters;
}

std::size_t count(std::string_view text) { return split(text).size(); }

}  // namespace GraphemeClusters

namespace CaseMapping {

std::string uppercased(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const char32_t c = decode(text, at);
        if (c == 0xFFFD) {
            result.append(text.substr(start, at - start));
            continue;
        }
        const auto* specialsEnd = UnicodeTables::upperSpecials + UnicodeTables::upperSpecialCount;
        const auto* special = std::lower_bound(UnicodeTables::upperSpecials, specialsEnd, c,
                                               [](const auto& entry, char32_t code) { return entry.code < code; });
        if (special != specialsEnd && special->code == c) {
            for (std::uint32_t upper : special->upper)
                if (upper != 0) encode(result, upper);
            continue;
        }
        const auto* runsEnd = UnicodeTables::upperRuns + UnicodeTables::upperRunCount;
        const auto* after = std::upper_bound(UnicodeTables::upperRuns, runsEnd, c,
                                             [](char32_t code, const auto& run) { return code < run.first; });
        char32_t upper = c;
        if (after != UnicodeTables::upperRuns) {
            const auto& run = *(after - 1);
            if (c <= run.last && (c - run.first) % run.stride == 0) upper = static_cast<char32_t>(c + run.delta);
        }
        encode(result, upper);
    }
    return result;
}

}  // namespace CaseMapping
