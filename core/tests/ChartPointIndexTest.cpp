/*
 * Checks ChartPointIndex, which answers min/max queries over ranges of chart points and tracks
 * whether their positions are ordered. Each query is compared with a plain pass over the same
 * levels. The ordering flag is checked against hand-built cases. An index grown point by point
 * with extend is compared with one built at once from the same points.
 */
#include "core/records/ChartPointIndex.h"
#include "core/tests/RandomChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using Levels = std::vector<std::optional<double>>;

// Records of these levels at these times (a second apart without times).
std::vector<SoundRecord> recordsOf(const Levels& levels, const std::vector<double>& times = {}) {
    std::vector<SoundRecord> records;
    for (std::size_t i = 0; i < levels.size(); ++i)
        records.emplace_back(i < times.size() ? times[i] : static_cast<double>(i), levels[i]);
    return records;
}

// The reference result: a walk over first..end−1 that feeds each present level to take, skipping
// NaN and infinities when finiteOnly is set.
ChartPointIndex::Extremes scanned(const Levels& levels, std::size_t first, std::size_t end, bool finiteOnly) {
    ChartPointIndex::Extremes extremes;
    for (std::size_t i = first; i < end; ++i)
        if (levels[i] && (!finiteOnly || std::isfinite(*levels[i]))) extremes.take(*levels[i]);
    return extremes;
}

// Signed zeros compare equal; the pass keeps the first, and so must the index.
void expectSame(const ChartPointIndex::Extremes& actual, const ChartPointIndex::Extremes& expected) {
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(std::signbit(actual.lowest), std::signbit(expected.lowest));
    EXPECT_EQ(std::signbit(actual.highest), std::signbit(expected.highest));
}

TEST(ChartPointIndex, ExtremesOfAnyRangeAreThoseOfAPassOverIt) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> tenths(-50, 50), kind(0, 19);
    // Sizes run from empty to 5,000, including values on and beside 8, 64 and 512.
    for (const std::size_t count : {0u, 1u, 8u, 9u, 63u, 64u, 65u, 513u, 5'000u}) {
        Levels levels;
        for (std::size_t i = 0; i < count; ++i) {
            // One draw in twenty each gives a gap, NaN, +inf, −inf or −0.0. The rest are tenths in
            // −5..5, so −0.0 and +0.0 meet in the same ranges.
            const int k = kind(random);
            levels.push_back(k == 0   ? std::nullopt
                             : k == 1 ? std::optional(nan)
                             : k == 2 ? std::optional(inf)
                             : k == 3 ? std::optional(-inf)
                             : k == 4 ? std::optional(-0.0)
                                      : std::optional(tenths(random) / 10.0));
        }
        const std::vector<SoundRecord> records = recordsOf(levels);
        const ChartPoints points(records);
        const ChartPointIndex pointIndex(points, false);
        EXPECT_EQ(pointIndex.count(), count);
        // The bounds include count itself, so empty ranges (first == end) and the full range both
        // get drawn.
        std::uniform_int_distribution<std::size_t> index(0, count);
        for (int round = 0; round < 400; ++round) {
            std::size_t first = index(random), end = index(random);
            if (first > end) std::swap(first, end);
            SCOPED_TRACE(testing::Message() << count << " levels, " << first << " ..< " << end);
            expectSame(pointIndex.finiteExtremes(points, first, end), scanned(levels, first, end, true));
            // numberExtremes is compared with a pass that keeps the infinities and NaN in.
            expectSame(pointIndex.numberExtremes(points, first, end), scanned(levels, first, end, false));
        }
    }
}

TEST(ChartPointIndex, PositionsAreOrderedWhenNoneIsNaNOrStepsBack) {
    const Levels levels(4, 50.0);
    struct Case {
        std::vector<double> positions;
        bool ordered;
    };
    // Repeats and infinities keep the order; a step back or a NaN anywhere, even first, breaks it.
    // Empty positions build the index untimed, which counts as ordered.
    const Case cases[] = {
        {{}, true}, {{0, 1, 1, 2}, true}, {{-inf, 0, 3, inf}, true}, {{0, 2, 1, 3}, false}, {{0, nan, 2, 3}, false},
        {{nan, 1, 2, 3}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartPointIndex(ChartPoints(recordsOf(levels, c.positions), 0), !c.positions.empty())
                      .positionsOrdered(),
                  c.ordered);
}

// A live log's index grows by each new point; whatever the steps, it ends
// as the index made at once from all the points, for every count on the way
// (past each tier's first block) and with positions or without.
TEST(ChartPointIndex, ExtendedPointByPointItIsTheIndexMadeAtOnce) {
    std::mt19937 random(17);
    std::vector<SoundRecord> records = randomChart(random, 5'000, true).records;
    records[3'750].time = records[3'749].time - 5;  // a step back
    const std::span<const SoundRecord> all(records);
    for (const bool timed : {false, true}) {
        // Starts from no points, so extend must carry the index through every size.
        ChartPointIndex grown(ChartPoints(all.first(0), 0), timed);
        std::uniform_int_distribution<std::size_t> stride(1, 9);
        for (std::size_t n = 0; n < records.size();) {
            // The first 600 sizes come one point at a time, then 1 to 9 at a time up to the end.
            n = std::min(records.size(), n + (n < 600 ? 1 : stride(random)));
            const ChartPoints points(all.first(n), 0);
            grown.extend(points, timed);
            // Stops at the first size where the grown and the fresh index differ, and names that
            // size.
            ASSERT_EQ(grown, ChartPointIndex(points, timed)) << n << (timed ? " timed" : " evenly spaced");
        }
        // Without times the step back is not seen and the order holds; with times it is broken.
        EXPECT_EQ(grown.positionsOrdered(), !timed) << "one step back";
    }
}

}}  // namespace ZVR_UNIT_ID
