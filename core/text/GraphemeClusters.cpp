/*
 * Splits UTF-8 into extended grapheme clusters and upper-cases it, using Unicode property tables
 * searched by binary search. split looks up each scalar's break property and decides at each
 * boundary whether to break. It carries the two pieces of history that the pairwise rules cannot
 * see: whether a ZWJ follows an emoji, and how long the current run of regional indicators is.
 * uppercased tries the table of special multi-letter mappings first, then the table of runs that
 * shift by a delta.
 */
#include "core/text/GraphemeClusters.h"

#include <algorithm>

#include "common/Utf.h"
#include "core/text/UnicodeTables.h"

namespace {

using UnicodeTables::GraphemeProperty;

// Gives a scalar its break property; a scalar that no range covers is `other`.
GraphemeProperty propertyOf(char32_t c) {
    // Hangul syllables are not in the table: every 28th one, from the first,
    // has no final consonant.
    if (c >= 0xAC00 && c <= 0xD7A3)
        return (c - 0xAC00) % 28 == 0 ? GraphemeProperty::lv : GraphemeProperty::lvt;
    const auto* end = UnicodeTables::breakRanges + UnicodeTables::breakRangeCount;
    // The ranges are sorted by their first code. upper_bound finds the first range that starts
    // after c, so the range just before it is the only one that can hold c.
    const auto* after = std::upper_bound(UnicodeTables::breakRanges, end, c,
                                         [](char32_t code, const auto& range) { return code < range.first; });
    if (after == UnicodeTables::breakRanges) return GraphemeProperty::other;
    const auto& range = *(after - 1);
    // c may fall in a gap after that range's last code.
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
    // Rules apply in order, and the first match decides: CR LF stays together even though both are
    // controls.
    if (before == P::cr && after == P::lf) return false;
    if (isControl(before) || isControl(after)) return true;
    if (before == P::l && (after == P::l || after == P::v || after == P::lv || after == P::lvt)) return false;
    if ((before == P::lv || before == P::v) && (after == P::v || after == P::t)) return false;
    if ((before == P::lvt || before == P::t) && after == P::t) return false;
    if (after == P::extend || after == P::zwj || after == P::spacingMark) return false;
    if (before == P::prepend) return false;
    // Joins an emoji after a ZWJ only when that ZWJ itself followed an emoji with nothing but
    // Extend between them.
    if (before == P::zwj && after == P::extendedPictographic && zwjAfterPictographic) return false;
    // `regionalRun` counts the indicators before `after`. With three flags' halves in a row the
    // run is 1 at the second (no break), then 2 at the third (break), so they pair as two and one.
    if (before == P::regionalIndicator && after == P::regionalIndicator && regionalRun % 2 == 1) return false;
    return true;
}

}  // namespace

namespace GraphemeClusters {

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> clusters;
    std::size_t at = 0, clusterStart = 0;
    GraphemeProperty before = GraphemeProperty::other;
    // Extend scalars keep the run open, so an emoji with a skin-tone modifier can still be joined
    // by a following ZWJ.
    bool pictographicRun = false;  // an Extended_Pictographic followed by Extend only
    bool zwjAfterPictographic = false;
    int regionalRun = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const GraphemeProperty property = propertyOf(Utf::nextScalar(text, at));
        // A text never breaks before its first scalar.
        if (start > 0 && breaksBetween(before, property, zwjAfterPictographic, regionalRun)) {
            clusters.push_back(text.substr(clusterStart, start - clusterStart));
            clusterStart = start;
        }
        // Computed before `pictographicRun` is updated, so it sees the scalars before this ZWJ;
        // the ZWJ itself then ends the run.
        zwjAfterPictographic = property == GraphemeProperty::zwj && pictographicRun;
        if (property == GraphemeProperty::extendedPictographic)
            pictographicRun = true;
        else if (property != GraphemeProperty::extend)
            pictographicRun = false;
        regionalRun = property == GraphemeProperty::regionalIndicator ? regionalRun + 1 : 0;
        before = property;
    }
    // Adds the last cluster. An empty text yields no cluster, so count gives 0.
    if (at > clusterStart) clusters.push_back(text.substr(clusterStart));
    return clusters;
}

std::size_t count(std::string_view text) { return split(text).size(); }

}  // namespace GraphemeClusters

namespace CaseMapping {

// Maps each scalar on its own, so the result may be longer than the text; the reserve only avoids
// reallocating in the usual case.
std::string uppercased(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const char32_t c = Utf::nextScalar(text, at);
        // A malformed sequence decodes as U+FFFD. Copying its original bytes keeps it as written
        // rather than replacing it; a real U+FFFD is copied unchanged either way.
        if (c == 0xFFFD) {
            result.append(text.substr(start, at - start));
            continue;
        }
        const auto* specialsEnd = UnicodeTables::upperSpecials + UnicodeTables::upperSpecialCount;
        const auto* special = std::lower_bound(UnicodeTables::upperSpecials, specialsEnd, c,
                                               [](const auto& entry, char32_t code) { return entry.code < code; });
        // A special entry lists up to a fixed number of scalars; zero marks the unused ones.
        if (special != specialsEnd && special->code == c) {
            for (std::uint32_t upper : special->upper)
                if (upper != 0) Utf::appendUtf8(result, upper);
            continue;
        }
        const auto* runsEnd = UnicodeTables::upperRuns + UnicodeTables::upperRunCount;
        const auto* after = std::upper_bound(UnicodeTables::upperRuns, runsEnd, c,
                                             [](char32_t code, const auto& run) { return code < run.first; });
        char32_t upper = c;
        if (after != UnicodeTables::upperRuns) {
            const auto& run = *(after - 1);
            // With a stride of 2, only the codes first, first+2, … move; the codes in between keep
            // their value.
            if (c <= run.last && (c - run.first) % run.stride == 0) upper = static_cast<char32_t>(c + run.delta);
        }
        Utf::appendUtf8(result, upper);
    }
    return result;
}

}  // namespace CaseMapping
