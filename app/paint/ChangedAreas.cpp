/*
 * Finds where two recorded pictures can differ. Each picture's drawing calls become a list of
 * keys. A Myers longest-common-subsequence walk marks the calls that both pictures share in order.
 * The bounds of every unmarked call from either picture are gathered, then merged and capped in
 * number. The whole picture is returned when the walk exceeds its edit limit or when the areas
 * cover at least 60% of it.
 */
#include "app/paint/ChangedAreas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Beyond this many differing calls, comparing costs more than drawing.
constexpr std::ptrdiff_t mostEdits = 600;
// Merging two areas is worth this many pixels drawn twice or for nothing.
constexpr double mergeSlack = 8192;
// The merge's second phase joins the cheapest pair of areas until no more than this many remain.
constexpr std::size_t mostAreas = 12;
// From this share of the picture on, one area is cheaper than many.
constexpr double wholeShare = 0.6;

using Keys = std::vector<std::uint64_t>;

// For a = (0,0,10,10) and b = (20,0,10,10), waste below is 300 − (100 + 100 − 0) = 100 pixels.
double area(const Rect& r) { return r.w * r.h; }

double overlap(const Rect& a, const Rect& b) { return area(a.intersection(b)); }

// Pixels the union of two areas covers that neither covers.
double waste(const Rect& a, const Rect& b) { return area(a.united(b)) - (area(a) + area(b) - overlap(a, b)); }

// Marks the calls of a and b that a longest common subsequence pairs up
// (Myers' O(ND) walk); false when more than mostEdits calls differ.
bool markCommon(const Keys& a, const Keys& b, std::vector<bool>& inA, std::vector<bool>& inB) {
    // Equal prefixes and suffixes are marked first, which narrows the walk to the middle. For a =
    // [1,2,3,4] and b = [1,5,4], start is 1, endA is 3 and endB is 2, so N = 2 and M = 1.
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(a.size()), m = static_cast<std::ptrdiff_t>(b.size());
    std::ptrdiff_t start = 0;
    while (start < n && start < m && a[start] == b[start]) {
        inA[start] = inB[start] = true;
        ++start;
    }
    std::ptrdiff_t endA = n, endB = m;
    while (endA > start && endB > start && a[endA - 1] == b[endB - 1]) {
        inA[--endA] = true;
        inB[--endB] = true;
    }
    const std::ptrdiff_t N = endA - start, M = endB - start;
    // When one middle is empty, every call left in the other differs and stays unmarked, which is
    // a valid result.
    if (N == 0 || M == 0) return true;
    // N + M edits always suffice, so the search needs no more than that, and never more than
    // mostEdits.
    const std::ptrdiff_t limit = std::min(N + M, mostEdits);
    const auto A = [&](std::ptrdiff_t i) { return a[start + i]; };
    const auto B = [&](std::ptrdiff_t j) { return b[start + j]; };

    // v[k + offset]: the furthest x on diagonal k; trace[d] keeps v for k in −d … d.
    const std::ptrdiff_t offset = limit + 1;
    std::vector<std::ptrdiff_t> v(2 * offset + 1, 0);
    std::vector<std::vector<std::ptrdiff_t>> trace;
    std::ptrdiff_t found = -1;
    for (std::ptrdiff_t d = 0; d <= limit && found < 0; ++d) {
        for (std::ptrdiff_t k = -d; k <= d; k += 2) {
            // Takes the neighbouring diagonal that reaches further. Coming from k + 1 keeps x (a
            // call of b inserted); coming from k − 1 adds 1 to x (a call of a dropped).
            std::ptrdiff_t x = (k == -d || (k != d && v[k - 1 + offset] < v[k + 1 + offset])) ? v[k + 1 + offset]
                                                                                              : v[k - 1 + offset] + 1;
            std::ptrdiff_t y = x - k;
            while (x < N && y < M && A(x) == B(y)) ++x, ++y;
            v[k + offset] = x;
            // The first d that reaches (N, M) is the smallest number of differing calls.
            if (x >= N && y >= M) found = d;
        }
        // Saves the slice for k from −d to d, stored at index k + d, which is how the backtrack's
        // at() reads trace[d − 1].
        trace.emplace_back(v.begin() + offset - d, v.begin() + offset + d + 1);
    }
    if (found < 0) return false;

    std::ptrdiff_t x = N, y = M;
    // Walks back from (N, M), redoing at each d the forward step's choice of diagonal.
    for (std::ptrdiff_t d = found; d > 0; --d) {
        const auto& previous = trace[static_cast<std::size_t>(d - 1)];
        const auto at = [&](std::ptrdiff_t k) { return previous[static_cast<std::size_t>(k + d - 1)]; };
        const std::ptrdiff_t k = x - y;
        const std::ptrdiff_t fromK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
        const std::ptrdiff_t fromX = at(fromK), fromY = fromX - fromK;
        // The snake after the edit step.
        const std::ptrdiff_t stepX = fromK == k + 1 ? fromX : fromX + 1;
        // The diagonal run from stepX back to x consists of equal keys, so those calls are marked
        // as shared.
        while (x > stepX && y > stepX - k) {
            --x, --y;
            inA[start + x] = inB[start + y] = true;
        }
        x = fromX;
        y = fromY;
    }
    // What is left from (0, 0) is the d = 0 diagonal, all of it matches.
    while (x > 0 && y > 0) {
        --x, --y;
        inA[start + x] = inB[start + y] = true;
    }
    return true;
}

// The keys follow the drawing-call order, so the marks index the drawing-call list and not the
// picture's entry list.
Keys keysOf(const Picture& picture) {
    Keys keys;
    keys.reserve(picture.drawingCalls().size());
    for (std::size_t index : picture.drawingCalls()) keys.push_back(picture.entries()[index].key);
    return keys;
}

void addBoundsOfUnmarked(const Picture& picture, const std::vector<bool>& marked, std::vector<Rect>& areas) {
    const auto& indices = picture.drawingCalls();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const Rect& bounds = picture.entries()[indices[i]].bounds;
        // A call with empty bounds adds no area.
        if (!marked[i] && !bounds.isEmpty()) areas.push_back(bounds);
    }
}

// First phase: join any pair that overlaps or wastes at most 8192 pixels. Setting j = i restarts
// the inner scan after the loop's ++j, since areas[i] has grown. Passes repeat until one joins
// nothing.
void merge(std::vector<Rect>& areas) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                if (waste(areas[i], areas[j]) <= mergeSlack || overlap(areas[i], areas[j]) > 0) {
                    areas[i] = areas[i].united(areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    j = i;
                }
    }
    while (areas.size() > mostAreas) {
        std::size_t bestI = 0, bestJ = 1;
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                if (const double w = waste(areas[i], areas[j]); w < best) best = w, bestI = i, bestJ = j;
        areas[bestI] = areas[bestI].united(areas[bestJ]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

}  // namespace

// The whole rectangle is rounded up to whole pixels. Identical pictures leave no unmarked call and
// so give no areas.
std::vector<Rect> changedAreas(const Picture& before, const Picture& after) {
    const Rect whole{0, 0, std::ceil(after.width()), std::ceil(after.height())};
    const Keys a = keysOf(before), b = keysOf(after);
    std::vector<bool> inA(a.size(), false), inB(b.size(), false);
    // When more than mostEdits calls differ, the whole picture is returned.
    if (!markCommon(a, b, inA, inB)) return {whole};
    std::vector<Rect> areas;
    addBoundsOfUnmarked(before, inA, areas);
    addBoundsOfUnmarked(after, inB, areas);
    merge(areas);
    double covered = 0;
    for (const auto& r : areas) covered += area(r);
    // For a 1000 × 600 picture, areas adding up to 360000 pixels or more give the whole picture
    // instead.
    if (covered >= wholeShare * area(whole)) return {whole};
    return areas;
}
