// What a rounded rectangle does to an area must hold for any renderer: an
// area said to be covered lies inside the shape, and one said to be missed
// lies off the stroke, by more than anti-aliasing and a half-pixel shift of
// the pixel grid can reach.
#include "app/paint/ShapeCoverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace { namespace ZVR_UNIT_ID {

// The distance from p to the nearest point of the shape's outline, negative
// inside the shape.
double signedDistance(const RoundedShape& s, double px, double py) {
    const double r = s.radius;
    const double qx = std::abs(px - s.rect.midX()) - (s.rect.w / 2 - r);
    const double qy = std::abs(py - s.rect.midY()) - (s.rect.h / 2 - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

// Calls `visit` with points a quarter pixel apart over the area grown by the
// reach of a renderer: one pixel on every side.
template <typename Visit>
void forReachedPoints(const Rect& area, Visit&& visit) {
    for (double y = area.y - 1; y <= area.maxY() + 1; y += 0.25)
        for (double x = area.x - 1; x <= area.maxX() + 1; x += 0.25) visit(x, y);
}

struct Case {
    const char* what;
    RoundedShape shape;
    Rect area;
    bool covered;
    bool missedBy2pxStroke;
};

TEST(ShapeCoverage, AnswersForTypicalPanelsAndAreas) {
    const RoundedShape panel{{100, 100, 400, 200}, 8};
    const Case cases[] = {
        {"deep inside", panel, {150, 150, 100, 50}, true, true},
        {"along the top edge, below the arc", panel, {120, 102, 300, 20}, true, false},
        {"on the top edge", panel, {150, 100, 100, 10}, false, false},
        {"in a corner's square, outside the arc", panel, {101, 101, 4, 4}, false, false},
        {"well inside a corner's arc", panel, {104, 104, 4, 4}, true, false},
        {"outside the shape", panel, {10, 10, 20, 20}, false, true},
        {"across the whole shape", panel, {90, 90, 420, 220}, false, false},
        {"square corners, inside", {{0, 0, 50, 50}, 0}, {2, 2, 46, 46}, true, false},
        {"corners wider than the shape", {{0, 0, 10, 10}, 8}, {4, 4, 2, 2}, false, false},
        {"an empty area", panel, {150, 150, 0, 0}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fillCovers(c.shape, c.area), c.covered);
        EXPECT_EQ(strokeMisses(c.shape, 2, c.area), c.missedBy2pxStroke);
    }
}

TEST(ShapeCoverage, EveryYesHoldsForEveryPointARendererCanReach) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(0, 60), size(1, 60), radius(0, 12), width(0.5, 4);
    std::uniform_int_distribution<int> whole(0, 70), span(1, 30);
    int covered = 0, missed = 0;
    for (int i = 0; i < 4000; ++i) {
        const RoundedShape shape{{place(random), place(random), size(random), size(random)}, radius(random)};
        if (2 * shape.radius > std::min(shape.rect.w, shape.rect.h)) continue;
        const Rect area{double(whole(random)), double(whole(random)), double(span(random)), double(span(random))};
        const double stroke = width(random);
        if (fillCovers(shape, area)) {
            ++covered;
            forReachedPoints(area, [&](double x, double y) { ASSERT_LT(signedDistance(shape, x, y), 0) << i; });
        }
        if (strokeMisses(shape, stroke, area)) {
            ++missed;
            forReachedPoints(area, [&](double x, double y) {
                ASSERT_GT(std::abs(signedDistance(shape, x, y)), stroke / 2) << i;
            });
        }
    }
    // The cases reach both answers often enough to mean something.
    EXPECT_GT(covered, 100);
    EXPECT_GT(missed, 1000);
}

}}  // namespace ZVR_UNIT_ID
