/*
 * Checks ChartTextResize, which turns a drag of a text's resize grip into a new font size and
 * width stretch. A proportional drag scales the size by how far the grip moved and keeps the
 * stretch. A free drag sets the size from the height and the stretch from the width. Results are
 * clamped to sizes 6..160 and stretch 0.25..6, as the clamped cases show.
 */
#include "core/chart/ChartTextResize.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using ChartTextResize::Base;
using ChartTextResize::Result;

// Box 70 x 32, grip offset (35, 32).
const Base base{20, 1, 60};

TEST(ChartTextResize, BaseBox) {
    EXPECT_EQ(base.boxWidth(), 70);
    EXPECT_EQ(base.boxHeight(), 32);
}

// Dragging the grip to its own offset (35, 32) leaves size and stretch as they are. Doubling both
// offsets doubles the size. In a free drag, doubling only the height doubles the size and halves
// the stretch.
TEST(ChartTextResize, ResizeTable) {
    const struct {
        const char* name;
        Base base;
        double dx, dy;
        bool proportional;
        Result expected;
    } cases[] = {
        {"propAtGrip", base, 35, 32, true, {20, 1}},
        {"propDouble", base, 70, 64, true, {40, 1}},
        {"propAtAnchorClampedLow", base, 0, 0, true, {6, 1}},
        {"propClampedHigh", base, 350, 320, true, {160, 1}},
        // Box 160 x 32, grip offset (80, 32): half of it halves the size.
        {"propKeepsStretch", {20, 2.5, 60}, 40, 16, true, {10, 2.5}},
        {"freeAtGrip", base, 35, 32, false, {20, 1}},
        {"freeWider", base, 65, 32, false, {20, 2}},
        {"freeTaller", base, 35, 64, false, {40, 0.5}},
        {"freeBothClampedLow", base, 2, 5, false, {6, 0.25}},
        {"freeStretchClampedHigh", base, 1000, 32, false, {20, 6}},
        {"freeSizeClampedHigh", base, 35, 1000, false, {160, 0.25}},
        {"freeZeroBaseSize", {0, 1, 60}, 35, 32, false, {20, 0.25}},
    };
    for (const auto& c : cases) {
        const Result got = ChartTextResize::resize(c.base, c.dx, c.dy, c.proportional);
        EXPECT_NEAR(got.size, c.expected.size, 1e-9) << c.name;
        EXPECT_NEAR(got.stretch, c.expected.stretch, 1e-9) << c.name;
    }
}

TEST(ChartTextResize, ProportionalZeroBoxDoesNotDivideByZero) {
    const Result got = ChartTextResize::resize({0, 0, 0}, 35, 32, true);
    EXPECT_EQ(got.size, 6);  // 0 x k, raised to the smallest size
}

TEST(ChartTextResize, WidthRatio) {
    // These results fit (first − 10) / second, raised to at least 1, with a zero second replaced
    // by 1e-9. (130 − 10) / 60 = 2, while 40 gives 0.5 and is raised to 1.
    EXPECT_EQ(ChartTextResize::widthRatio(70, 60), 1);
    EXPECT_EQ(ChartTextResize::widthRatio(130, 60), 2);
    EXPECT_EQ(ChartTextResize::widthRatio(40, 60), 1);
    EXPECT_EQ(ChartTextResize::widthRatio(130, 2), 60);
    EXPECT_EQ(ChartTextResize::widthRatio(130, 0), 120 / 1e-9);
}

}}  // namespace ZVR_UNIT_ID
