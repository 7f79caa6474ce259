#include "core/records/SoundStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct Case {
    const char* name;
    std::vector<double> levels;
    double lmax, lmin, leq, l10, l50, l90;
};

TEST(SoundStats, FixedSamples) {
    const Case cases[] = {
        {"two levels", {50, 60}, 60, 50, 57.403626894942438, 60, 60, 50},
        {"51 to 60 in any order", {55, 51, 60, 58, 52, 54, 57, 53, 59, 56},
         60, 51, 56.410678338194404, 60, 56, 52},
        {"nine quiet, one loud", {40, 40, 40, 40, 100, 40, 40, 40, 40, 40},
         100, 40, 90.000039086327483, 100, 40, 40},
        {"the loud one dominates", {30, 130}, 130, 30, 126.98970004379448, 130, 130, 30},
        {"single level", {70}, 70, 70, 70, 70, 70, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<SoundStats> stats = SoundStats::initFromLevels(c.levels);
        ASSERT_TRUE(stats);
        EXPECT_EQ(stats->count, static_cast<std::int64_t>(c.levels.size()));
        EXPECT_EQ(stats->lmax, c.lmax);
        EXPECT_EQ(stats->lmin, c.lmin);
        EXPECT_NEAR(stats->leq, c.leq, 1e-9);
        EXPECT_EQ(stats->l10, c.l10);
        EXPECT_EQ(stats->l50, c.l50);
        EXPECT_EQ(stats->l90, c.l90);
    }
}

TEST(SoundStats, AbsentAndNonFiniteLevelsAreLeftOut) {
    std::vector<std::optional<double>> mixed{std::nullopt, 70.0, nan, inf, -inf};
    EXPECT_EQ(SoundStats::init(mixed), SoundStats::initFromLevels(std::vector<double>{70}));
    EXPECT_EQ(SoundStats::init(mixed)->count, 1);
    EXPECT_EQ(SoundStats::init(std::vector<std::optional<double>>{}), std::nullopt);
    EXPECT_EQ(SoundStats::init(std::vector<std::optional<double>>{std::nullopt, nan}), std::nullopt);
    EXPECT_EQ(SoundStats::initFromLevels(std::vector<double>{nan, inf}), std::nullopt);
}

// The percentile rule against a plain descending sort, over many sizes,
// including repeated levels.
TEST(SoundStats, PercentilesAreTheRankedSamplesOfTheRule) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> tenths(300, 1300);
    for (std::size_t n = 1; n <= 230; n += 7) {
        std::vector<double> levels;
        for (std::size_t i = 0; i < n; ++i) levels.push_back(tenths(random) / 10.0);
        std::vector<double> sorted = levels;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        auto ranked = [&](double p) {
            auto k = static_cast<std::size_t>(std::ceil(static_cast<double>(n) * (p / 100)));
            k = k < 2 ? 1 : std::min(k, n);
            return sorted[k - 1];
        };
        SoundStats stats = *SoundStats::initFromLevels(levels);
        EXPECT_EQ(stats.lmax, sorted.front()) << n;
        EXPECT_EQ(stats.lmin, sorted.back()) << n;
        EXPECT_EQ(stats.l10, ranked(10)) << n;
        EXPECT_EQ(stats.l50, ranked(50)) << n;
        EXPECT_EQ(stats.l90, ranked(90)) << n;
        // An energy mean lies between the loudest level spread over all n
        // samples and the loudest level itself.
        EXPECT_GE(stats.leq, stats.lmax - 10 * std::log10(static_cast<double>(n)) - 1e-9) << n;
        EXPECT_LE(stats.leq, stats.lmax + 1e-9) << n;
    }
}

}  // namespace
