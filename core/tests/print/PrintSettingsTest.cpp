/*
 * Checks the print settings' defaults, the content test, how normalize clamps margins and scale,
 * the stepper ranges, and field-by-field equality.
 */
#include "core/print/PrintSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace { namespace ZVR_UNIT_ID {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(PrintSettings, DefaultsPrintEverythingPortraitAt15mm) {
    const PrintSettings settings;
    EXPECT_TRUE(settings.includeChart && settings.includeTable && settings.showHeader && settings.showPageNumber);
    EXPECT_FALSE(settings.landscape);
    for (double margin : {settings.marginTop, settings.marginLeft, settings.marginBottom, settings.marginRight})
        EXPECT_EQ(margin, 15.0);
    EXPECT_EQ(settings.scale, 1.0);
}

TEST(PrintSettings, HasContentWithChartOrTable) {
    for (bool chart : {false, true})
        for (bool table : {false, true}) {
            PrintSettings settings;
            settings.includeChart = chart;
            settings.includeTable = table;
            // There is content when the chart, the table or both are included; with neither there
            // is nothing to print.
            EXPECT_EQ(settings.hasContent(), chart || table) << chart << table;
        }
}

TEST(PrintSettings, NormalizeBringsMarginsAndScaleIntoRange) {
    // Values below 3 rise to 3 and values above 50 fall to 50. NaN and both infinities, even
    // −infinity, end at the upper bound 50.
    const std::pair<double, double> marginCases[] = {
        {1, 3}, {-2, 3}, {3, 3}, {15, 15}, {50, 50}, {80, 50}, {nan, 50}, {inf, 50}, {-inf, 50},
    };
    // Pointers to members let one loop try each of the four margins in turn. Comparing the whole
    // settings also checks that the other fields are untouched.
    double PrintSettings::*const margins[] = {&PrintSettings::marginTop, &PrintSettings::marginLeft,
                                              &PrintSettings::marginBottom, &PrintSettings::marginRight};
    for (auto margin : margins)
        for (const auto& [given, expected] : marginCases) {
            PrintSettings settings;
            settings.*margin = given;
            settings.normalize();
            PrintSettings wanted;
            wanted.*margin = expected;
            EXPECT_EQ(settings, wanted) << given;
        }

    // The scale is treated the same way within 0.5..1.5: NaN and both infinities give 1.5.
    const std::pair<double, double> scaleCases[] = {
        {7, 1.5}, {0.1, 0.5}, {-1, 0.5}, {0.5, 0.5}, {1.05, 1.05}, {1.5, 1.5}, {nan, 1.5}, {inf, 1.5}, {-inf, 1.5},
    };
    for (const auto& [given, expected] : scaleCases) {
        PrintSettings settings;
        settings.scale = given;
        settings.normalize();
        EXPECT_EQ(settings.scale, expected) << given;
    }
}

TEST(PrintSettings, NormalizeLeavesTheContentFlags) {
    PrintSettings settings;
    settings.includeChart = settings.showHeader = false;
    settings.landscape = true;
    // Zero is out of range, so normalize changes marginTop. Restoring it before the comparison
    // leaves only the flags to check.
    settings.marginTop = 0;
    const PrintSettings before = settings;
    settings.normalize();
    settings.marginTop = before.marginTop;
    EXPECT_EQ(settings, before);
}

TEST(PrintSettings, RangesOfTheSteppers) {
    EXPECT_EQ(PrintSettings::marginRange.lower, 3);
    EXPECT_EQ(PrintSettings::marginRange.upper, 50);
    EXPECT_EQ(PrintSettings::scaleRange.lower, 0.5);
    EXPECT_EQ(PrintSettings::scaleRange.upper, 1.5);
    EXPECT_EQ(PrintSettings::scaleStep, 0.05);
}

TEST(PrintSettings, EqualOnlyWhenEveryFieldIs) {
    const PrintSettings defaults;
    EXPECT_EQ(defaults, PrintSettings{});
    PrintSettings changed;
    changed.showPageNumber = false;
    EXPECT_NE(changed, defaults);
    changed = {};
    changed.marginRight = 15.5;
    EXPECT_NE(changed, defaults);
    changed = {};
    changed.scale = nan;
    // Equality compares the doubles directly, so settings with a NaN scale are not even equal to
    // themselves.
    EXPECT_NE(changed, changed);  // not a number never compares equal
}

}}  // namespace ZVR_UNIT_ID
