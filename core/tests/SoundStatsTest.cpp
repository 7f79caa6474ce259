/*
 * Checks SoundStats::of, which turns a run of SoundRecords into a count, the highest and lowest
 * level, an energy mean leq and the ranked levels L10, L50 and L90, or into nothing when no level
 * is both present and finite. Fixed tables pin known values, and a seeded test checks the rank
 * rule against a descending sort. The widest test compares every field bit for bit with
 * plainStats, a direct reading of the same rules, over many kinds and lengths of run.
 */
#include "core/records/SoundStats.h"

#include "common/tests/SanitizedBuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Records one second apart with these levels.
std::vector<SoundRecord> recordsOf(const std::vector<std::optional<double>>& levels) {
    std::vector<SoundRecord> records;
    // Each record takes its index as its time and keeps the level as given, so an absent level
    // stays absent.
    for (std::size_t i = 0; i < levels.size(); ++i) records.emplace_back(static_cast<double>(i), levels[i]);
    return records;
}

std::vector<SoundRecord> recordsOf(const std::vector<double>& levels) {
    return recordsOf(std::vector<std::optional<double>>(levels.begin(), levels.end()));
}

// One run and the summary it must give; lmax, lmin and the ranks are picked samples and compare
// exactly, while leq is computed.
struct Case {
    const char* name;
    std::vector<double> levels;
    double lmax, lmin, leq, l10, l50, l90;
};

TEST(SoundStats, FixedSamples) {
    // For {50, 60}, leq is 10·log10((10^5 + 10^6) / 2) = 57.40; with n = 2, L10 and L50 take rank
    // ceil(0.2) = ceil(1) = 1, the louder 60, and L90 takes rank ceil(1.8) = 2, the quieter 50.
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
        std::optional<SoundStats> stats = SoundStats::of(recordsOf(c.levels));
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
    // Only 70 is present and finite; the absent level, NaN and both infinities are dropped.
    std::vector<std::optional<double>> mixed{std::nullopt, 70.0, nan, inf, -inf};
    EXPECT_EQ(SoundStats::of(recordsOf(mixed)), SoundStats::of(recordsOf(std::vector<double>{70})));
    EXPECT_EQ(SoundStats::of(recordsOf(mixed))->count, 1);
    // A run with nothing, or with nothing usable, gives no summary rather than one with a zero
    // count.
    EXPECT_EQ(SoundStats::of({}), std::nullopt);
    EXPECT_EQ(SoundStats::of(recordsOf(std::vector<std::optional<double>>{std::nullopt, nan})), std::nullopt);
    EXPECT_EQ(SoundStats::of(recordsOf(std::vector<double>{nan, inf})), std::nullopt);
}

// The percentile rule against a plain descending sort, over many sizes,
// including repeated levels.
TEST(SoundStats, PercentilesAreTheRankedSamplesOfTheRule) {
    std::mt19937 random(7);
    // Whole tenths from 30.0 to 130.0, so repeated levels are common at larger n.
    std::uniform_int_distribution<int> tenths(300, 1300);
    for (std::size_t n = 1; n <= 230; n += 7) {
        std::vector<double> levels;
        for (std::size_t i = 0; i < n; ++i) levels.push_back(tenths(random) / 10.0);
        std::vector<double> sorted = levels;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        auto ranked = [&](double p) {
            // Rank k counts from the loudest: for n = 8, L10 gives k = ceil(0.8) = 1, the loudest,
            // and L90 gives ceil(7.2) = 8, the quietest.
            auto k = static_cast<std::size_t>(std::ceil(static_cast<double>(n) * (p / 100)));
            // Clamps k into 1..n so the index k - 1 stays inside sorted.
            k = k < 2 ? 1 : std::min(k, n);
            return sorted[k - 1];
        };
        SoundStats stats = *SoundStats::of(recordsOf(levels));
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

// The summary of a run as a plain reading of its rules gives it: a full
// descending sort for the ranks (0.0 above -0.0), the first lowest and last
// highest of a minmax search, and the energies summed in the run's order.
std::optional<SoundStats> plainStats(const std::vector<std::optional<double>>& levels) {
    // Keeps present finite levels in run order, since the energy sum below depends on that order
    // to the last bit.
    std::vector<double> kept;
    for (const std::optional<double>& level : levels)
        if (level && std::isfinite(*level)) kept.push_back(*level);
    // A run without usable levels has no summary.
    if (kept.empty()) return std::nullopt;
    const std::size_t n = kept.size();
    SoundStats stats;
    stats.count = static_cast<std::int64_t>(n);
    // 0.0 and -0.0 compare equal, so which of them ends up in lmin and lmax depends on the
    // position minmax_element picks.
    auto [lowest, highest] = std::minmax_element(kept.begin(), kept.end());
    stats.lmin = *lowest;
    stats.lmax = *highest;
    double energy = 0;
    // A level such as the largest double overflows pow to infinity and a very negative one gives
    // zero, so leq can itself be infinite, and the summary under test must agree.
    for (double level : kept) energy += std::pow(10.0, level / 10.0);
    stats.leq = 10.0 * std::log10(energy / static_cast<double>(n));
    // Descending, with 0.0 before -0.0; values tied under this order share their bits, so the
    // level each rank picks is fully determined.
    std::sort(kept.begin(), kept.end(),
              [](double a, double b) { return a > b || (a == b && !std::signbit(a) && std::signbit(b)); });
    auto ranked = [&](double p) {
        auto k = static_cast<std::size_t>(std::ceil(static_cast<double>(n) * (p / 100)));
        return kept[(k < 2 ? 1 : std::min(k, n)) - 1];
    };
    stats.l10 = ranked(10);
    stats.l50 = ranked(50);
    stats.l90 = ranked(90);
    return stats;
}

// Equal to the last bit, so that 0.0 and -0.0 differ too.
bool sameBits(const std::optional<SoundStats>& a, const std::optional<SoundStats>& b) {
    if (!a || !b) return !a && !b;
    // Comparing bit patterns separates 0.0 from -0.0, which == treats as equal.
    auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
    return a->count == b->count && bits(a->lmax) == bits(b->lmax) && bits(a->lmin) == bits(b->lmin) &&
           bits(a->leq) == bits(b->leq) && bits(a->l10) == bits(b->l10) && bits(a->l50) == bits(b->l50) &&
           bits(a->l90) == bits(b->l90);
}

std::string describe(const std::optional<SoundStats>& s) {
    if (!s) return "none";
    char text[256];
    // %a prints each double in hexadecimal form, so a one-bit difference shows in the failure
    // message.
    std::snprintf(text, sizeof text, "n %lld max %a min %a leq %a l10 %a l50 %a l90 %a",
                  static_cast<long long>(s->count), s->lmax, s->lmin, s->leq, s->l10, s->l50, s->l90);
    return text;
}

// Every entry against the plain reading, over runs of many kinds and
// lengths, short ones and runs long enough to be counted into bins.
TEST(SoundStats, EveryEntryGivesThePlainSummaryToTheBit) {
    using Random = std::mt19937_64;
    using Level = std::function<std::optional<double>(Random&, std::size_t)>;
    auto uniform = [](double low, double high) {
        return [=](Random& r, std::size_t) {
            return std::optional<double>(std::uniform_real_distribution<double>(low, high)(r));
        };
    };
    // values must not be empty, as the upper bound is values.size() - 1.
    auto oneOf = [](std::vector<double> values) {
        return [=](Random& r, std::size_t) {
            return std::optional<double>(
                values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(r)]);
        };
    };
    auto tenths = [](Random& r, std::size_t = 0) {
        return std::optional<double>(std::uniform_int_distribution(300, 1300)(r) / 10.0);
    };
    const double huge = std::numeric_limits<double>::max(), tiny = std::numeric_limits<double>::denorm_min();
    const struct {
        const char* name;
        Level level;
    } kinds[] = {
        {"tenths of a dB", tenths},
        {"continuous", uniform(-40, 140)},
        {"all equal", oneOf({63.2})},
        {"two levels", oneOf({48.5, 91.1})},
        // Exactly half low: the median is the first of the high ones.
        {"two levels in turn",
         [](Random&, std::size_t i) { return std::optional<double>(i % 2 == 0 ? 48.5 : 91.1); }},
        {"zeros of both signs", oneOf({0.0, -0.0})},
        {"zeros among others", oneOf({0.0, -0.0, 0.0, -0.0, 1.5, -2.5})},
        {"huge and tiny",
         [=](Random& r, std::size_t) {
             const double magnitude = std::pow(10.0, std::uniform_real_distribution(-320.0, 308.0)(r));
             // The random magnitude fills half the slots, so edge values and in-between ones come
             // up equally often.
             const double edges[] = {huge, -huge, tiny, -tiny, magnitude, -magnitude, magnitude, -magnitude};
             return std::optional<double>(edges[std::uniform_int_distribution(0, 7)(r)]);
         }},
        // Most levels within a hair of each other, far from the rest: one
        // coarse bin holds them all and must be counted finer.
        {"a narrow cluster and outliers",
         [=](Random& r, std::size_t) {
             const int pick = std::uniform_int_distribution(0, 99)(r);
             if (pick == 0) return std::optional<double>(-1e300);
             if (pick == 1) return std::optional<double>(1e300);
             return std::optional<double>(60 + std::uniform_real_distribution(0.0, 1e-9)(r));
         }},
        {"absent and not finite among them",
         [=](Random& r, std::size_t) {
             // Four cases in ten give a level that must be left out; the other six give tenths.
             switch (std::uniform_int_distribution(0, 9)(r)) {
                 case 0:
                     return std::optional<double>();
                 case 1:
                     return std::optional<double>(nan);
                 case 2:
                     return std::optional<double>(inf);
                 case 3:
                     return std::optional<double>(-inf);
                 default:
                     return tenths(r);
             }
         }},
    };
    Random random(2026);
    for (const auto& kind : kinds) {
        // Runs long enough that even the narrow cluster is counted finer.
        std::vector<std::size_t> lengths{0, 1, 2, 3, 4, 9, 10, 11};
        // SanitizedBuild::choose selects one of the two pairs of long lengths; each pair includes
        // an odd length, where the median rank lands on the middle sample.
        for (std::size_t n : SanitizedBuild::choose<std::vector<std::size_t>>({100'000, 200'003}, {17'000, 33'003}))
            lengths.push_back(n);
        for (int i = 0; i < SanitizedBuild::choose(40, 20); ++i)
            lengths.push_back(std::uniform_int_distribution<std::size_t>(0, 3000)(random));
        for (std::size_t n : lengths) {
            SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(n) + " levels");
            std::vector<std::optional<double>> levels;
            for (std::size_t i = 0; i < n; ++i) levels.push_back(kind.level(random, i));
            const std::optional<SoundStats> expected = plainStats(levels);
            const std::optional<SoundStats> stats = SoundStats::of(recordsOf(levels));
            // ASSERT ends the test at the first mismatch, printing both summaries with exact bits.
            ASSERT_TRUE(sameBits(stats, expected)) << describe(stats) << "\nexpected " << describe(expected);
        }
    }
}

}}  // namespace ZVR_UNIT_ID
