/*
 * Checks LiveTrend's pure helpers: how many polls fit in 120 s at a given interval, how many empty
 * entries a pause between two polls stands for, and how append caps the trend at that bound by
 * dropping the oldest entries first.
 */
#include "app/main/LiveTrend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace { namespace ZVR_UNIT_ID {

TEST(LiveTrend, BoundIsOneHundredTwentySecondsOfPolls) {
    EXPECT_EQ(LiveTrend::bound(0.5), 240);
    EXPECT_EQ(LiveTrend::bound(1.0), 120);
    EXPECT_EQ(LiveTrend::bound(500.0), 1);
    EXPECT_EQ(LiveTrend::bound(0.0), 1);
}

TEST(LiveTrend, GapEntriesCountTheMissedPolls) {
    struct Case {
        double after;
        int gaps;
    };
    // At a 0.5 s poll, a gap of d seconds gives round(d / 0.5) - 1 missed polls, never below 0 nor
    // above the bound: 1.25 s gives 2.5, rounded to 3, so 2; 200 s gives 399, capped at 240.
    const Case cases[] = {{0.5, 0}, {1.0, 1}, {0.74, 0}, {0.75, 1}, {1.25, 2}, {30.0, 59}, {200.0, 240},
                          {-3.0, 0}, {0.0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(LiveTrend::gapEntries(5000.0, 5000.0 + c.after, 0.5), c.gaps) << c.after << " s later";
    }
}

TEST(LiveTrend, AppendKeepsTheNewestEntriesWithinTheBound) {
    std::vector<std::optional<double>> trend;
    // 250 polls into a bound of 240 drop the first ten, so the values 0 to 9 are gone.
    for (int i = 0; i < 250; ++i) LiveTrend::append(trend, 0, i, 0.5);
    ASSERT_EQ(trend.size(), 240u);
    EXPECT_EQ(trend.front(), 10.0) << "the oldest went first";
    EXPECT_EQ(trend.back(), 249.0);

    // A pause of 200 s: the bound of gaps, then the value; nothing older stays.
    LiveTrend::append(trend, LiveTrend::gapEntries(0, 200, 0.5), 60.0, 0.5);
    ASSERT_EQ(trend.size(), 240u);
    // 240 gaps and one value make 241 entries; the oldest gap goes, leaving 239 gaps and the
    // value.
    EXPECT_EQ(std::count(trend.begin(), trend.end(), std::nullopt), 239);
    EXPECT_EQ(trend.back(), 60.0);
}

}}  // namespace ZVR_UNIT_ID
