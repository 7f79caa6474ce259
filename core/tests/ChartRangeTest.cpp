/*
 * Checks ChartRange::autoRanges, which builds a left and a right value range from the visible
 * series over an inclusive index window. A span below the minimum is widened, and the range is
 * padded by a share of its span. An axis with no usable value gets no range.
 */
#include "core/chart/ChartRange.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

using Series = std::vector<std::optional<double>>;

TEST(ChartRange, AutoRangeWidensAndPadsEachAxis) {
    const std::vector<Series> one{{50, std::nullopt, 52}};
    // Values 50 and 52 span 2, so the span is widened to 10 around 51 (46..56), then padded by
    // 0.08 × 10 = 0.8 on each side.
    const auto r = ChartRange::autoRanges(one, {}, {}, 0, 2, 10, 0.08);
    ASSERT_TRUE(r.left);
    EXPECT_NEAR(r.left->lo, 45.2, 1e-12);
    EXPECT_NEAR(r.left->hi, 56.8, 1e-12);
    EXPECT_FALSE(r.right);

    const std::vector<Series> two{{40, 90, 60}, {1, 2, 3}, {1000, 2000}};
    // The third series is hidden. The right series 1..3 is widened to 10 around 2. The left span
    // of 50 is already past the minimum and gets no padding.
    const auto split = ChartRange::autoRanges(two, {true, true, false},
                                              {ChartAxis::left, ChartAxis::right}, 0, 2, 10, 0);
    EXPECT_EQ(split.left, (ValueRange{40, 90}));
    EXPECT_EQ(split.right, (ValueRange{-3, 7}));

    // Only indices first...last count, clipped to each series.
    const auto window = ChartRange::autoRanges(two, {true, false}, {}, 1, 5, 0, 0);
    // A series without a visibility entry counts as visible, and one without an axis goes left.
    // Series 0 gives 90 and 60 over indices 1..2, and series 2 gives 2000 at index 1.
    EXPECT_EQ(window.left, (ValueRange{60, 2000}));
}

TEST(ChartRange, NoValueMeansNoRange) {
    const std::vector<Series> gaps{{std::nullopt, std::nullopt}};
    const std::vector<Series> values{{50, 60}, {70}};
    const std::vector<Series> nans{{nan, nan}};
    // Gaps alone, NaN alone, hidden series and an empty or negative index window all leave both
    // axes without a range.
    const struct {
        const char* name;
        const std::vector<Series>& series;
        std::vector<bool> visible;
        std::ptrdiff_t first, last;
    } cases[] = {
        {"onlyGaps", gaps, {}, 0, 1},
        {"allHidden", values, {false, false}, 0, 1},
        {"firstAfterLast", values, {}, 1, 0},
        {"lastBelowZero", values, {}, -3, -1},
        {"onlyNaN", nans, {}, 0, 1},
        {"noSeries", gaps, {false}, 0, 1},
    };
    for (const auto& c : cases) {
        const auto r = ChartRange::autoRanges(c.series, c.visible, {}, c.first, c.last, 10, 0.08);
        EXPECT_FALSE(r.left) << c.name;
        EXPECT_FALSE(r.right) << c.name;
    }
}

TEST(ChartRange, InfiniteSampleKeepsARange) {
    const std::vector<Series> s{{50, inf}};
    // An infinite value still counts and becomes the upper bound.
    const auto r = ChartRange::autoRanges(s, {}, {}, 0, 1, 10, 0.08);
    ASSERT_TRUE(r.left);
    EXPECT_EQ(r.left->hi, inf);
}

}}  // namespace ZVR_UNIT_ID
