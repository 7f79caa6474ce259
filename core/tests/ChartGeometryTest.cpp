/*
 * Checks ChartGeometry's mapping between screen and data. Values map to y through each axis range,
 * and seconds map to x inside a visible window of the total. Degenerate inputs — a flat range,
 * zero height or width, a negative total — either give no answer or one fixed answer.
 */
#include "core/chart/ChartGeometry.h"

#include <gtest/gtest.h>

#include <utility>

namespace { namespace ZVR_UNIT_ID {

TEST(ChartGeometry, MapsValuesBothWays) {
    // The plot sits at x 10, y 20, 100 wide and 200 tall, with left range 30..130. y = 20 + 200 ×
    // (130 − v) / 100, so 80 maps to 120.
    const ChartGeometry g({10, 20, 100, 200}, 100, TimeWindow::full, ValueRange{30, 130}, std::nullopt);
    EXPECT_EQ(g.yForValue(80, ChartAxis::left), 120);
    EXPECT_EQ(g.valueForY(120, ChartAxis::left), 80);
    EXPECT_EQ(g.yForValue(130, ChartAxis::left), 20);
    EXPECT_EQ(g.yForValue(180, ChartAxis::left), -80);  // outside the plot, not clamped
    EXPECT_FALSE(g.yForValue(80, ChartAxis::right));
    EXPECT_FALSE(g.valueForY(120, ChartAxis::right));
    EXPECT_FALSE(g.isEmpty());

    // A flat range gives no y, but every y reads back as its one value.
    const ChartGeometry flat({10, 20, 100, 200}, 100, TimeWindow::full, ValueRange{50, 50}, std::nullopt);
    EXPECT_FALSE(flat.yForValue(50, ChartAxis::left));
    EXPECT_EQ(flat.valueForY(0, ChartAxis::left), 50);
    EXPECT_EQ(flat.valueForY(500, ChartAxis::left), 50);

    // At zero height no y can be turned back into a value.
    const ChartGeometry noHeight({10, 20, 100, 0}, 100, TimeWindow::full, ValueRange{30, 130}, std::nullopt);
    EXPECT_FALSE(noHeight.valueForY(20, ChartAxis::left));

    const ChartGeometry bothAxes({0, 0, 100, 100}, 1, TimeWindow::full, ValueRange{0, 100}, ValueRange{0, 10});
    EXPECT_EQ(bothAxes.yForValue(5, ChartAxis::right), 50);
    EXPECT_EQ(bothAxes.range(ChartAxis::right), (ValueRange{0, 10}));

    const ChartGeometry empty({0, 0, 100, 100}, 1, TimeWindow::full, std::nullopt, std::nullopt);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(ChartGeometry, MapsTimeBothWaysInsideTheWindow) {
    // Window 0.5..1 of 100 s shows 50..100 s across x 10..110. x = 10 + 100 × (t − 50) / 50, so 75
    // s maps to 60.
    const ChartGeometry g({10, 0, 100, 50}, 100, {0.5, 1}, ValueRange{0, 1}, std::nullopt);
    EXPECT_EQ(g.visibleSeconds(), std::make_pair(50.0, 100.0));
    EXPECT_EQ(g.xForSeconds(75), 60);
    EXPECT_EQ(g.secondsForX(60), 75);
    EXPECT_EQ(g.xForSeconds(0), -90);  // before the window: left of the plot
    // fractionForX is the share of the plot width, clamped to 0..1: (35 − 10) / 100 = 0.25.
    EXPECT_EQ(g.fractionForX(200), 1);
    EXPECT_EQ(g.fractionForX(5), 0);
    EXPECT_EQ(g.fractionForX(35), 0.25);

    // At zero width every x reads as the window start, at fraction 0.
    const ChartGeometry narrow({10, 0, 0, 50}, 100, {0.5, 1}, ValueRange{0, 1}, std::nullopt);
    EXPECT_EQ(narrow.secondsForX(60), 50);
    EXPECT_EQ(narrow.fractionForX(60), 0);
}

TEST(ChartGeometry, NegativeTotalBecomesZero) {
    // The total is clamped to zero, so every time lands on the left edge and every x reads as 0 s.
    const ChartGeometry g({10, 0, 100, 50}, -5, TimeWindow::full, ValueRange{0, 1}, std::nullopt);
    EXPECT_EQ(g.totalSeconds, 0);
    EXPECT_EQ(g.xForSeconds(0), 10);
    EXPECT_EQ(g.xForSeconds(99), 10);
    EXPECT_EQ(g.secondsForX(77), 0);
}

}}  // namespace ZVR_UNIT_ID
