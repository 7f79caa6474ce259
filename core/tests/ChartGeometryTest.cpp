#include "core/chart/ChartGeometry.h"
#include "core/chart/ChartRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct ZoomCase {
    const char* name;
    TimeWindow window;
    double anchor;
    double factor;
    TimeWindow expected;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class TimeWindowZoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(TimeWindowZoom, KeepsTheAnchoredPointAndStaysInsideTheRecord) {
    const auto& c = GetParam();
    const TimeWindow got = c.window.zoomed(c.anchor, c.factor);
    EXPECT_NEAR(got.lo, c.expected.lo, 1e-12);
    EXPECT_NEAR(got.hi, c.expected.hi, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeWindowZoom,
    testing::Values(
        ZoomCase{"fullAboutCentre", TimeWindow::full, 0.5, 0.5, {0.25, 0.75}},
        ZoomCase{"leftEdgeStays", {0.25, 0.75}, 0, 0.5, {0.25, 0.5}},
        ZoomCase{"rightEdgeStays", {0.25, 0.75}, 1, 0.5, {0.5, 0.75}},
        ZoomCase{"spanClampedToWhole", TimeWindow::full, 0.5, 2, {0, 1}},
        ZoomCase{"pushedBackAtAnchorOne", {0.9, 1.0}, 1, 2, {0.8, 1.0}},
        ZoomCase{"pushedBackAtAnchorZero", {0.9, 1.0}, 0, 2, {0.8, 1.0}},
        ZoomCase{"raisedToZero", {0.0, 0.1}, 1, 3, {0, 0.3}},
        ZoomCase{"anchorOutsideIsClamped", {0.2, 0.4}, 7, 0.5, {0.3, 0.4}},
        ZoomCase{"narrowestSpan", TimeWindow::full, 0.3, 1e-9, {0.299997, 0.300007}},
        ZoomCase{"emptyWindowUnchanged", {0.4, 0.4}, 0.5, 0.5, {0.4, 0.4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeWindow, NarrowestZoomIsExactlyMinSpanWide) {
    const TimeWindow got = TimeWindow::full.zoomed(0.3, 1e-9);
    EXPECT_NEAR(got.span(), TimeWindow::minSpan, 1e-15);
}

TEST(TimeWindow, CreationOrdersTheEnds) {
    const TimeWindow w{0.7, 0.2};
    EXPECT_EQ(w.lo, 0.2);
    EXPECT_EQ(w.hi, 0.7);
    EXPECT_TRUE(TimeWindow::full.isFull());
    EXPECT_TRUE(TimeWindow(-0.1, 1.2).isFull());
    EXPECT_FALSE(TimeWindow(0, 0.999).isFull());
}

TEST(TimeWindow, PanKeepsTheSpanInsideTheRecord) {
    const struct {
        TimeWindow window;
        double delta;
        TimeWindow expected;
    } cases[] = {
        {{0.2, 0.4}, -0.5, {0, 0.2}},
        {{0.2, 0.4}, 0.9, {0.8, 1.0}},
        {{0.2, 0.4}, 0.1, {0.3, 0.5}},
        {TimeWindow::full, 0.3, TimeWindow::full},
        {{-0.5, 1.5}, 0.2, {0, 2}},  // wider than the record: pinned at the start
    };
    for (const auto& c : cases) {
        const TimeWindow got = c.window.panned(c.delta);
        EXPECT_NEAR(got.lo, c.expected.lo, 1e-12) << c.delta;
        EXPECT_NEAR(got.hi, c.expected.hi, 1e-12) << c.delta;
    }
}

TEST(TimeWindow, ZoomingBackOutEndsExactlyOnTheWholeRecord) {
    // The zoom buttons' factors and the wheel's, about the centre and about
    // points where zooming in and back out leaves a rounding residue.
    const struct {
        double in;
        double out;
    } factors[] = {{0.7, 1.4}, {0.8, 1.25}};
    const double anchors[] = {0, 0.013, 0.1, 0.25, 0.3, 0.5, 0.61, 0.75, 0.9, 0.987, 1};
    for (const auto& f : factors) {
        for (const double anchor : anchors) {
            for (int notches = 1; notches <= 6; ++notches) {
                TimeWindow w = TimeWindow::full;
                for (int i = 0; i < notches; ++i) w = w.zoomed(anchor, f.in);
                for (int i = 0; i < notches + 1; ++i) w = w.zoomed(anchor, f.out);
                EXPECT_EQ(w, TimeWindow::full) << f.in << " about " << anchor << " x" << notches;
                EXPECT_TRUE(w.isFull());
            }
        }
    }
}

TEST(TimeWindow, ResultsATinyStepFromTheWholeRecordSnapToIt) {
    const struct {
        TimeWindow window;
        bool snaps;
    } cases[] = {
        {{5.55e-17, 1}, true},
        {{0, 1 - 1e-15}, true},
        {{1e-12, 1 - 1e-12}, true},
        {{1e-6, 1}, false},  // a real zoom, if a narrow one, stays
        {{0, 0.99999}, false},
    };
    for (const auto& c : cases) {
        const TimeWindow results[] = {c.window.panned(0), c.window.zoomed(0.5, 1), c.window.selecting(0, 1)};
        for (const TimeWindow& got : results) {
            EXPECT_EQ(got == TimeWindow::full, c.snaps) << c.window.lo << " " << c.window.hi;
            EXPECT_EQ(got.isFull(), c.snaps) << c.window.lo << " " << c.window.hi;
        }
    }
}

TEST(TimeWindow, SelectingTakesEitherOrderAndRefusesTooNarrowBands) {
    const TimeWindow w{0.2, 0.6};
    const TimeWindow reversed = w.selecting(0.75, 0.25);
    EXPECT_NEAR(reversed.lo, 0.3, 1e-12);
    EXPECT_NEAR(reversed.hi, 0.5, 1e-12);
    EXPECT_EQ(w.selecting(0.5, 0.5), w);
    EXPECT_EQ(w.selecting(0.5, 0.5 + 1e-6), w);  // 4e-7 of the record: below minSpan
    EXPECT_EQ(w.selecting(-1, 2), w);
}

TEST(ValueRange, ZoomWidenAndPad) {
    const ValueRange r{30, 130};
    EXPECT_EQ(r.zoomed(80, 0.5), (ValueRange{55, 105}));
    const ValueRange tiny = r.zoomed(80, 0);  // factor clamped to 1e-6
    EXPECT_NEAR(tiny.lo, 79.99995, 1e-9);
    EXPECT_NEAR(tiny.hi, 80.00005, 1e-9);
    const ValueRange huge = r.zoomed(80, 1e9);  // factor clamped to 1e6
    EXPECT_NEAR(huge.hi - huge.lo, 1e8, 1e-3);

    EXPECT_EQ((ValueRange{50, 52}).widened(10), (ValueRange{46, 56}));
    EXPECT_EQ(r.widened(10), r);
    const ValueRange notANumber{nan, 1};
    EXPECT_TRUE(std::isnan(notANumber.widened(10).lo));
    EXPECT_EQ(notANumber.widened(10).hi, 1);

    EXPECT_EQ((ValueRange{40, 60}).padded(0.1), (ValueRange{38, 62}));
    EXPECT_EQ((ValueRange{130, 30}).lo, 130);  // stored unordered
}

TEST(ChartGeometry, MapsValuesBothWays) {
    const ChartGeometry g({10, 20, 100, 200}, 100, TimeWindow::full, ValueRange{30, 130}, std::nullopt);
    EXPECT_EQ(g.yForValue(80, ChartAxis::left), 120);
    EXPECT_EQ(g.valueForY(120, ChartAxis::left), 80);
    EXPECT_EQ(g.yForValue(130, ChartAxis::left), 20);
    EXPECT_EQ(g.yForValue(180, ChartAxis::left), -80);  // outside the plot, not clamped
    EXPECT_FALSE(g.yForValue(80, ChartAxis::right));
    EXPECT_FALSE(g.valueForY(120, ChartAxis::right));
    EXPECT_FALSE(g.isEmpty());

    const ChartGeometry flat({10, 20, 100, 200}, 100, TimeWindow::full, ValueRange{50, 50}, std::nullopt);
    EXPECT_FALSE(flat.yForValue(50, ChartAxis::left));
    EXPECT_EQ(flat.valueForY(0, ChartAxis::left), 50);
    EXPECT_EQ(flat.valueForY(500, ChartAxis::left), 50);

    const ChartGeometry noHeight({10, 20, 100, 0}, 100, TimeWindow::full, ValueRange{30, 130}, std::nullopt);
    EXPECT_FALSE(noHeight.valueForY(20, ChartAxis::left));

    const ChartGeometry bothAxes({0, 0, 100, 100}, 1, TimeWindow::full, ValueRange{0, 100}, ValueRange{0, 10});
    EXPECT_EQ(bothAxes.yForValue(5, ChartAxis::right), 50);
    EXPECT_EQ(bothAxes.range(ChartAxis::right), (ValueRange{0, 10}));

    const ChartGeometry empty({0, 0, 100, 100}, 1, TimeWindow::full, std::nullopt, std::nullopt);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(ChartGeometry, MapsTimeBothWaysInsideTheWindow) {
    const ChartGeometry g({10, 0, 100, 50}, 100, {0.5, 1}, ValueRange{0, 1}, std::nullopt);
    EXPECT_EQ(g.visibleSeconds(), std::make_pair(50.0, 100.0));
    EXPECT_EQ(g.xForSeconds(75), 60);
    EXPECT_EQ(g.secondsForX(60), 75);
    EXPECT_EQ(g.xForSeconds(0), -90);  // before the window: left of the plot
    EXPECT_EQ(g.fractionForX(200), 1);
    EXPECT_EQ(g.fractionForX(5), 0);
    EXPECT_EQ(g.fractionForX(35), 0.25);

    const ChartGeometry narrow({10, 0, 0, 50}, 100, {0.5, 1}, ValueRange{0, 1}, std::nullopt);
    EXPECT_EQ(narrow.secondsForX(60), 50);
    EXPECT_EQ(narrow.fractionForX(60), 0);
}

TEST(ChartGeometry, NegativeTotalBecomesZero) {
    const ChartGeometry g({10, 0, 100, 50}, -5, TimeWindow::full, ValueRange{0, 1}, std::nullopt);
    EXPECT_EQ(g.totalSeconds, 0);
    EXPECT_EQ(g.xForSeconds(0), 10);
    EXPECT_EQ(g.xForSeconds(99), 10);
    EXPECT_EQ(g.secondsForX(77), 0);
}

using Series = std::vector<std::optional<double>>;

TEST(ChartRange, AutoRangeWidensAndPadsEachAxis) {
    const std::vector<Series> one{{50, std::nullopt, 52}};
    const auto r = ChartRange::autoRanges(one, {}, {}, 0, 2, 10, 0.08);
    ASSERT_TRUE(r.left);
    EXPECT_NEAR(r.left->lo, 45.2, 1e-12);
    EXPECT_NEAR(r.left->hi, 56.8, 1e-12);
    EXPECT_FALSE(r.right);

    const std::vector<Series> two{{40, 90, 60}, {1, 2, 3}, {1000, 2000}};
    const auto split = ChartRange::autoRanges(two, {true, true, false},
                                              {ChartAxis::left, ChartAxis::right}, 0, 2, 10, 0);
    EXPECT_EQ(split.left, (ValueRange{40, 90}));
    EXPECT_EQ(split.right, (ValueRange{-3, 7}));

    // Only indices first...last count, clipped to each series.
    const auto window = ChartRange::autoRanges(two, {true, false}, {}, 1, 5, 0, 0);
    EXPECT_EQ(window.left, (ValueRange{60, 2000}));
}

TEST(ChartRange, NoValueMeansNoRange) {
    const std::vector<Series> gaps{{std::nullopt, std::nullopt}};
    const std::vector<Series> values{{50, 60}, {70}};
    const std::vector<Series> nans{{nan, nan}};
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
    const auto r = ChartRange::autoRanges(s, {}, {}, 0, 1, 10, 0.08);
    ASSERT_TRUE(r.left);
    EXPECT_EQ(r.left->hi, inf);
}

TEST(ChartValues, HashAgreesWithEquality) {
    const std::unordered_set<TimeWindow> windows{{0.2, 0.7}, {0.7, 0.2}, TimeWindow::full};
    EXPECT_EQ(windows.size(), 2u);
    EXPECT_EQ(chartAxisFromRaw(1), ChartAxis::right);
    EXPECT_EQ(chartAxisFromRaw(0), ChartAxis::left);
    EXPECT_FALSE(chartAxisFromRaw(2));
    EXPECT_FALSE(chartAxisFromRaw(-1));
}

}  // namespace
