/*
 * Checks ChartTicks. Time ticks along x grow in count with the plot width. Their labels switch
 * between seconds, minutes and dates by span and read wall-clock time in a given zone. Value ticks
 * for a range are checked for step, order and decimal count.
 */
#include "core/chart/ChartTicks.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace { namespace ZVR_UNIT_ID {

// Looks up a zone by name, flagging a failure and falling back to GMT when the name is unknown, so
// one missing zone does not stop the other checks.
TimeZone zone(const char* identifier) {
    const auto found = TimeZone::named(identifier);
    if (!found) ADD_FAILURE() << "no zone " << identifier;
    return found.value_or(TimeZone::gmt());
}

const TimeZone utc = zone("UTC");

constexpr double march9At2359 = 1710028740;  // 2024-03-09 23:59:00 UTC

std::vector<std::string> labels(const std::vector<ChartTick>& ticks) {
    std::vector<std::string> out;
    for (const auto& t : ticks) out.push_back(t.label);
    return out;
}

// There are at least three ticks; more appear only from width 300 on.
TEST(ChartTimeTicks, OneTickPerSpacingAndAtLeastThree) {
    const struct {
        double width;
        std::size_t ticks;
    } cases[] = {{0, 3}, {100, 3}, {180, 3}, {240, 3}, {300, 4}, {600, 6}, {1000, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(ChartTicks::timeTicks(c.width, 0, 60, march9At2359, utc).size(), c.ticks)
            << c.width;
}

// Spans under ten minutes show seconds, spans under three days show minutes, and longer spans show
// dates. A tick whose date differs from the one before gets an MM-DD prefix.
TEST(ChartTimeTicks, LabelFormFollowsTheSpanAndMarksDayChanges) {
    const struct {
        const char* name;
        double width, end;
        std::vector<std::string> expected;
    } cases[] = {
        {"seconds", 240, 120, {"23:59:00", "03-10 00:00:00", "00:01:00"}},
        {"justUnderTenMinutes", 240, 599, {"23:59:00", "03-10 00:03:59", "00:08:59"}},
        {"minutes", 240, 7200, {"23:59", "03-10 00:59", "01:59"}},
        {"justUnderThreeDays", 240, 259199, {"23:59", "03-11 11:58", "03-12 23:58"}},
        {"days", 360, 4 * 86400, {"03-09", "03-11", "03-12", "03-13"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labels(ChartTicks::timeTicks(c.width, 0, c.end, march9At2359, utc)), c.expected)
            << c.name;

    const auto ticks = ChartTicks::timeTicks(240, 0, 120, march9At2359, utc);
    // Ticks spread evenly across the span. The middle of 0..120 sits at fraction 0.5 and 60 s,
    // which crosses midnight.
    EXPECT_EQ(ticks[1], (ChartTick{0.5, 60, "03-10 00:00:00"}));
    EXPECT_EQ(ticks[2].fraction, 1);
    EXPECT_EQ(ticks[2].seconds, 120);
}

TEST(ChartTimeTicks, ReadsTheGivenWallClock) {
    // 23:59 UTC on 9 March is 07:59 on the 10th in Taipei and 20:29 on the
    // 9th at UTC-3:30, so no tick changes day there.
    EXPECT_EQ(labels(ChartTicks::timeTicks(240, 0, 120, march9At2359, zone("Asia/Taipei"))),
              (std::vector<std::string>{"07:59:00", "08:00:00", "08:01:00"}));
    // A fixed offset of −12600 s is UTC−3:30. Starting 60 s in, 00:00 UTC reads 20:30.
    EXPECT_EQ(labels(ChartTicks::timeTicks(240, 60, 7260, march9At2359, TimeZone::fixed(-12600))),
              (std::vector<std::string>{"20:30", "21:30", "22:30"}));

    // New York springs forward at 02:00 on 10 March 2024: 06:00 UTC is 01:00
    // EST, one hour later it is 03:00 EDT.
    EXPECT_EQ(labels(ChartTicks::timeTicks(240, 0, 7200, 1710050400, zone("America/New_York"))),
              (std::vector<std::string>{"01:00", "03:00", "04:00"}));

    // Without a zone the labels follow the current local zone.
    EXPECT_EQ(ChartTicks::timeTicks(600, 0, 500, march9At2359, std::nullopt),
              ChartTicks::timeTicks(600, 0, 500, march9At2359, LocalTime::currentZone()));
}

// A NaN span takes the date form and still gives three ticks.
TEST(ChartTimeTicks, NotANumberSpanShowsDates) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto ticks = ChartTicks::timeTicks(240, 0, nan, march9At2359, utc);
    ASSERT_EQ(ticks.size(), 3u);
    for (const auto& tick : ticks) EXPECT_EQ(tick.label.size(), 5u) << tick.label;  // MM-DD
}

// Values fall on multiples of a step inside lo..hi and come highest first; these cases use steps
// of 2, 5, 10, 20 and 0.1.
TEST(ChartValueTicks, StepsDecimalsAndOrder) {
    const struct {
        const char* name;
        double lo, hi;
        int count;
        // A span of zero or less, or a zero count, yields hi alone. An infinite end yields no
        // values. decimals is 1 in all of these.
        ChartTicks::ValueTicks expected;
    } cases[] = {
        {"fullScale", 30, 130, 5, {{120, 100, 80, 60, 40}, 1}},
        {"autoRange", 45.2, 56.8, 5, {{56, 54, 52, 50, 48, 46}, 1}},
        {"tenths", 0, 0.5, 5, {{0.5, 0.4, 3 * 0.1, 0.2, 0.1, 0}, 1}},
        {"aroundZero", -10, 10, 4, {{10, 5, 0, -5, -10}, 1}},
        {"fiveStep", 0, 20, 5, {{20, 15, 10, 5, 0}, 1}},
        {"tenStep", 0, 40, 5, {{40, 30, 20, 10, 0}, 1}},
        {"emptySpan", 50, 50, 5, {{50}, 1}},
        {"reversed", 130, 30, 5, {{30}, 1}},
        {"noCount", 30, 130, 0, {{130}, 1}},
        {"infiniteHi", std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 5, {{}, 1}},
        {"infiniteSpan", 0, std::numeric_limits<double>::infinity(), 5, {{}, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(ChartTicks::valueTicks(c.lo, c.hi, c.count), c.expected) << c.name;

    // Each value is the step times an integer, not a running sum, so 3 × 0.1 gives
    // 0.30000000000000004 bit for bit.
    EXPECT_EQ(ChartTicks::valueTicks(0, 0.5, 5).values[2], 0.30000000000000004);
    // The middle tick of a range around zero is +0, never −0.
    EXPECT_FALSE(std::signbit(ChartTicks::valueTicks(-10, 10, 4).values[2]));
    // decimals follow the step: 2 for a 0.05 span and 6 for a 1e-9 span.
    EXPECT_EQ(ChartTicks::valueTicks(0, 0.05, 5).decimals, 2);
    const auto tiny = ChartTicks::valueTicks(0, 0.000000001, 5);
    EXPECT_NEAR(tiny.values[0], 1e-9, 1e-20);
    EXPECT_EQ(tiny.decimals, 6);
}

TEST(ChartValueTicks, NarrowRangeFarFromZeroEnds) {
    // lo and hi are two representable doubles apart, near 80. The list must still end within 10
    // values, at 6 decimals.
    const double lo = 80, hi = std::nextafter(std::nextafter(80.0, 100.0), 100.0);
    const auto ticks = ChartTicks::valueTicks(lo, hi, 5);
    EXPECT_LE(ticks.values.size(), 10u);
    EXPECT_EQ(ticks.decimals, 6);
}

}}  // namespace ZVR_UNIT_ID
