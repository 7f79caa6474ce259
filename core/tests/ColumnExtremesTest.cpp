#include "core/records/ColumnExtremes.h"
#include "core/records/OwnedChart.h"
#include "core/tests/RandomChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The plain way: every point of the range into its column, one at a time.
ColumnExtremes scanned(const SoundChartView& view, std::size_t first, std::size_t end,
                       const ColumnExtremes::Columns& columns) {
    ColumnExtremes out{std::vector<double>(columns.count(), inf),
                       std::vector<double>(columns.count(), -inf), first, {}, 0, 0, {}, {}};
    for (std::size_t i = first; i < end; ++i) {
        const std::optional<double>& level = view.levelAt(i);
        if (!level || !std::isfinite(*level)) continue;
        const std::size_t c = columns(view.secondsAt(i));
        if (*level < out.lowest[c]) out.lowest[c] = *level;
        if (*level > out.highest[c]) out.highest[c] = *level;
    }
    return out;
}

// Bit for bit: of equal levels (signed zeros) the first one stays.
void expectSame(const ColumnExtremes& actual, const ColumnExtremes& expected, const std::string& where) {
    ASSERT_EQ(actual.lowest.size(), expected.lowest.size()) << where;
    ASSERT_EQ(actual.highest.size(), expected.highest.size()) << where;
    for (std::size_t c = 0; c < expected.lowest.size(); ++c) {
        EXPECT_EQ(actual.lowest[c], expected.lowest[c]) << where << ", column " << c;
        EXPECT_EQ(actual.highest[c], expected.highest[c]) << where << ", column " << c;
        EXPECT_EQ(std::signbit(actual.lowest[c]), std::signbit(expected.lowest[c])) << where << ", column " << c;
        EXPECT_EQ(std::signbit(actual.highest[c]), std::signbit(expected.highest[c])) << where << ", column " << c;
    }
}

// Both ways of the algorithm, with the index and without, against the scan.
void expectBothWaysScan(const OwnedChart& chart, std::size_t first, std::size_t end, std::size_t columnCount,
                        double t0, double span, const std::string& where) {
    const ChartPointIndex index(ChartPoints(chart.records), chart.frame.timed);
    const SoundChartView plain = chart.view();
    const SoundChartView indexed(chart.frame, ChartPoints(chart.records), chart.frame.window, std::nullopt, &index);
    const ColumnExtremes::Columns columns(t0, span, columnCount);
    const ColumnExtremes expected = scanned(plain, first, end, columns);
    expectSame(ColumnExtremes::of(plain, first, end, columns), expected, where + ", without the index");
    expectSame(ColumnExtremes::of(indexed, first, end, columns), expected, where + ", with the index");
}

TEST(ColumnExtremes, RandomRangesGiveTheExtremesOfTheScan) {
    std::mt19937 random(4099);
    for (const bool timed : {false, true}) {
        for (const std::size_t count : {2u, 9u, 640u, 5'003u, 70'001u}) {
            const OwnedChart chart = randomChart(random, count, timed);
            const SoundChartView view = chart.view();
            std::uniform_int_distribution<std::size_t> index(0, count), columnCount(1, 700);
            for (int round = 0; round < 12; ++round) {
                std::size_t first = index(random), end = index(random);
                if (first > end) std::swap(first, end);
                const std::size_t columns = columnCount(random);
                const double t0 = first < count ? view.secondsAt(first) : 0;
                const double span = end > first ? view.secondsAt(end - 1) - t0 : 0;
                expectBothWaysScan(chart, first, end, columns, t0, span,
                                   std::string(timed ? "timed, " : "even, ") + std::to_string(count) + " points, " +
                                       std::to_string(first) + " ..< " + std::to_string(end) + " in " +
                                       std::to_string(columns) + " columns");
            }
        }
    }
}

TEST(ColumnExtremes, ChosenEdgesGiveTheExtremesOfTheScan) {
    struct Case {
        const char* name;
        std::vector<double> times;  // empty: evenly spaced, a second apart
        std::size_t count;
        std::size_t columns;
        double t0, span;
    };
    std::vector<double> boundaries;  // one point more than columns: every point on a column edge
    for (int i = 0; i <= 600; ++i) boundaries.push_back(i);
    std::vector<double> crowded(10'000, 5.0);  // every point at one instant
    std::vector<double> stepBack;
    for (int i = 0; i < 8'000; ++i) stepBack.push_back(i == 4'000 ? 10.0 : i);
    std::vector<double> withNaN = stepBack;
    withNaN[4'000] = nan;
    const Case cases[] = {
        {"on the column edges", boundaries, 601, 600, 0, 600},
        {"on the column edges, 75 per column", {}, 45'001, 600, 0, 45'000},
        {"one instant", crowded, 10'000, 600, 0, 10},
        {"no span", {}, 10'000, 600, 0, 0},
        {"a step back in time", stepBack, 8'000, 600, 0, 7'999},
        {"a position that is no number", withNaN, 8'000, 600, 0, 7'999},
        {"before and past the visible seconds", {}, 10'000, 500, 2'000, 3'000},
        {"one column", {}, 1'000, 1, 0, 999},
        {"empty range", {}, 0, 600, 0, 1},
    };
    for (const Case& c : cases) {
        OwnedChart chart;
        chart.frame.timed = !c.times.empty();
        for (std::size_t i = 0; i < c.count; ++i)
            chart.records.emplace_back(c.times.empty() ? static_cast<double>(i) : c.times[i],
                                       40.0 + static_cast<double>((i * 37) % 61) / 2);
        expectBothWaysScan(chart, 0, c.count, c.columns, c.t0, c.span, c.name);
    }
}

// A live log's chart: its points grow by a few at a time (now and then by
// many), its seconds follow them, and each paint's columns are found from
// the last paint's. Every step gives the scan's extremes; so do other
// seconds over the same points, and columns found from another count of
// columns or another first point are found afresh.
TEST(ColumnExtremes, ColumnsFoundFromTheLastOnesAreThoseOfTheScan) {
    std::mt19937 random(613);
    for (const bool timed : {false, true}) {
        const OwnedChart chart = randomChart(random, 40'000, timed);
        const std::span<const SoundRecord> all(chart.records);
        ChartPointIndex index(ChartPoints(all.first(0), 0), timed);
        std::uniform_int_distribution<int> kind(0, 99);
        std::optional<ColumnExtremes> before;
        for (std::size_t n = 2'000; n < all.size();) {
            const int k = kind(random);
            n = std::min(all.size(), n + (k < 3 ? 1'500 : static_cast<std::size_t>(k % 4)));
            const ChartPoints points(all.first(n), all.front().time);
            index.extend(points, timed);
            const SoundChartView view(chart.frame, points, TimeWindow::full, std::nullopt, &index);
            double t0 = 0, span = view.secondsAt(n - 1);
            std::size_t first = 0, columns = 233;
            if (k == 4) span *= 0.37;       // other seconds
            if (k == 5) t0 = span * 0.125;  // a later start, the same first point
            if (k == 6) columns = 190;
            if (k == 7) first = 17;
            const ColumnExtremes::Columns across(t0, span, columns);
            const std::string where = std::string(timed ? "timed, " : "even, ") + std::to_string(n) + " points";
            const ColumnExtremes found = ColumnExtremes::of(view, first, n, across, before ? &*before : nullptr);
            expectSame(found, scanned(view, first, n, across), where);
            if (HasFailure()) return;
            before = found;
        }
    }
}

// Columns found from the last paint's while the seconds step back as well
// as on by a few points' time, and now and then the points grow: a column
// end that steps back hands the points it passed to the next column's
// start, and one that leaves what the last paint read near it reads the
// record again. Every step gives the scan's extremes.
TEST(ColumnExtremes, ColumnsFoundFromTheLastOnesFollowSecondsSteppingBothWays) {
    std::mt19937 random(271);
    for (const bool timed : {false, true}) {
        const OwnedChart chart = randomChart(random, 24'000, timed);
        const std::span<const SoundRecord> all(chart.records);
        ChartPointIndex index(ChartPoints(all.first(0), 0), timed);
        std::uniform_real_distribution<double> points(-9, 9);
        std::uniform_int_distribution<int> grown(0, 9);
        std::optional<ColumnExtremes> before;
        std::size_t n = 20'000;
        double t0 = 0, span = 0;
        for (int step = 0; step < 600; ++step) {
            if (const int k = grown(random); k < 2) n = std::min(all.size(), n + static_cast<std::size_t>(k + 1));
            const ChartPoints shown(all.first(n), all.front().time);
            index.extend(shown, timed);
            const SoundChartView view(chart.frame, shown, TimeWindow::full, std::nullopt, &index);
            if (step == 0) span = view.secondsAt(n - 1);
            // Within what columns found from the last ones may move by.
            const double pointTime = span / static_cast<double>(n);
            t0 += points(random) * pointTime;
            span += points(random) * pointTime;
            const ColumnExtremes::Columns across(t0, span, 211);
            const std::string where = std::string(timed ? "timed" : "even") + ", step " + std::to_string(step);
            const ColumnExtremes found = ColumnExtremes::of(view, 0, n, across, before ? &*before : nullptr);
            expectSame(found, scanned(view, 0, n, across), where);
            if (HasFailure()) return;
            before = found;
        }
    }
}

TEST(ColumnExtremes, AColumnWithoutAFiniteLevelIsEmpty) {
    OwnedChart chart;
    const std::optional<double> levels[] = {std::nullopt, nan, inf, -inf, 50.0, 60.0};
    for (std::size_t i = 0; i < std::size(levels); ++i) chart.records.emplace_back(0, levels[i]);
    // Two points a column.
    const ColumnExtremes extremes = ColumnExtremes::of(chart.view(), 0, 6, ColumnExtremes::Columns(0, 6, 3));
    EXPECT_GT(extremes.lowest[0], extremes.highest[0]);
    EXPECT_GT(extremes.lowest[1], extremes.highest[1]);
    EXPECT_EQ(extremes.lowest[2], 50);
    EXPECT_EQ(extremes.highest[2], 60);
}

TEST(ColumnExtremesDeathTest, ARangeOutsideThePointsTraps) {
    OwnedChart chart;
    chart.records.assign(3, SoundRecord(0, 50.0));
    EXPECT_DEATH(ColumnExtremes::of(chart.view(), 1, 4, ColumnExtremes::Columns(0, 2, 2)), "outside the points");
}

}}  // namespace ZVR_UNIT_ID
