/*
 * Checks hit testing of chart annotations in screen space. hit finds which part of one mark lies
 * under a pointer: a handle, the body or a text resize grip. topmost chooses among a list of
 * marks. handlePoint, textGripPoint, segmentDistance and dominantAxisDelta are also checked on
 * their own. All cases share one geometry and one tolerance, so every expected point can be worked
 * out by hand from a mark's times and values.
 */
#include "core/chart/ChartAnnotationHit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace { namespace ZVR_UNIT_ID {

using Kind = ChartAnnotation::Kind;
namespace Hit = ChartAnnotationHit;

// X(t) = 2t and Y(v) = 100 - v.
const ChartGeometry geometry({0, 0, 200, 100}, 100, TimeWindow::full, ValueRange{0, 100}, std::nullopt);
// Pointer slack in pixels for every hit call; the edge cases below sit 5, 6 and 7 px from a shape
// to pin where a hit turns into a miss.
constexpr double tol = 6;

// On screen this segment runs from (20, 80) to (120, 30), and its stroke width is 2 unless a width
// is given.
ChartAnnotation line(double width = 2) { return ChartAnnotation("l", Kind::line, 10, 20, 60, 70, 0, width); }
// On screen the box spans x 20..120 and y 30..80, with handles 0 to 3 at (20, 80), (120, 80),
// (120, 30) and (20, 30).
ChartAnnotation box() { return ChartAnnotation("b", Kind::box, 10, 20, 60, 70, 0, 2); }
// The text is anchored at t 50, v 50, which is (100, 50) on screen.
ChartAnnotation label() { return ChartAnnotation("t", Kind::text, 50, 50, 80, 90, 0, 14, "Hi"); }

struct HitCase {
    const char* name;
    ChartAnnotation mark;
    double x, y;
    Hit::TextSize size;
    // nullopt means the pointer must miss the mark entirely.
    std::optional<ChartHit> expected;
};

// Lets gtest name a failing case by its name instead of printing the struct as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class SingleMarkHit : public testing::TestWithParam<HitCase> {};

TEST_P(SingleMarkHit, FindsThePartUnderThePointer) {
    const auto& c = GetParam();
    EXPECT_EQ(Hit::hit(c.mark, geometry, c.x, c.y, tol, c.size.width, c.size.height), c.expected);
}

// The grip of a 40 x 20 text lies half the width right of the anchor and the full height above it,
// at (120, 30), and the box bottom is the anchor's y, 50.
const Hit::TextSize big{40, 20};
// Smaller than the least box the hit test uses: textGripPoint gives (108, 36) for both 10 x 10 and
// 16 x 14, so the box is treated as 16 x 14 and spans x 92..108.
const Hit::TextSize small{10, 10};

// Handle 1 of the line is 6 px off on each axis but 8.5 px off in a straight line, so handles are
// caught axis by axis. The point (70, 65) is sqrt 80, about 8.9 px, from the segment: a miss at
// width 2 but a hit at width 10. (127, 23) is 7 px from the grip on each axis and still grabs it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SingleMarkHit,
    testing::Values(
        HitCase{"lineHandle0", line(), 22, 84, {}, ChartHit::handle(0)},
        HitCase{"lineHandle1AtToleranceEdge", line(), 126, 24, {}, ChartHit::handle(1)},
        HitCase{"lineOnSegment", line(), 70, 55, {}, ChartHit::body()},
        HitCase{"lineTooFar", line(), 70, 65, {}, std::nullopt},
        HitCase{"lineWideStroke", line(10), 70, 65, {}, ChartHit::body()},
        HitCase{"lineBeyondEnd", line(), 0, 100, {}, std::nullopt},
        HitCase{"boxHandle2", box(), 123, 33, {}, ChartHit::handle(2)},
        HitCase{"boxHandle1", box(), 120, 80, {}, ChartHit::handle(1)},
        HitCase{"boxHandle3", box(), 20, 30, {}, ChartHit::handle(3)},
        HitCase{"boxInside", box(), 70, 55, {}, ChartHit::body()},
        HitCase{"boxRightEdgeTolerance", box(), 125, 55, {}, ChartHit::body()},
        HitCase{"boxPastTolerance", box(), 127, 55, {}, std::nullopt},
        HitCase{"textGrip", label(), 121, 31, big, ChartHit::resizeText()},
        HitCase{"textGripEdge", label(), 127, 23, big, ChartHit::resizeText()},
        HitCase{"textBody", label(), 100, 40, big, ChartHit::body()},
        HitCase{"textBelowTolerance", label(), 100, 57, big, std::nullopt},
        HitCase{"textBottomTolerance", label(), 100, 56, big, ChartHit::body()},
        HitCase{"textAnchorIsNoHandle", label(), 100, 50, big, ChartHit::body()},
        HitCase{"smallTextMinimumGrip", label(), 108, 36, small, ChartHit::resizeText()},
        HitCase{"smallTextMinimumBox", label(), 87, 45, small, ChartHit::body()},
        HitCase{"smallTextOutside", label(), 85, 45, small, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Marks later in the vector are drawn over earlier ones. Where both are under the pointer, the
// later index wins. upper spans x 10..80 and y 20..90.
TEST(ChartAnnotationHit, TopmostPrefersTheMarkDrawnLast) {
    const ChartAnnotation lower("lower", Kind::box, 10, 20, 60, 70, 0, 2);
    const ChartAnnotation upper("upper", Kind::box, 5, 10, 40, 80, 0, 2);
    const std::vector<ChartAnnotation> marks{lower, upper};
    const auto noText = [](const ChartAnnotation&) { return Hit::TextSize{}; };

    EXPECT_EQ(Hit::topmost(marks, geometry, 50, 50, tol, noText), (Hit::TopHit{1, ChartHit::body()}));
    // lower's handle 0 at (20, 80) lies inside upper: upper's body wins.
    EXPECT_EQ(Hit::topmost(marks, geometry, 20, 80, tol, noText), (Hit::TopHit{1, ChartHit::body()}));
    // upper ends at x 80, so at (120, 30) only lower's handle 2 is in reach.
    EXPECT_EQ(Hit::topmost(marks, geometry, 120, 30, tol, noText), (Hit::TopHit{0, ChartHit::handle(2)}));
    EXPECT_FALSE(Hit::topmost(marks, geometry, 190, 5, tol, noText));
    EXPECT_FALSE(Hit::topmost({}, geometry, 50, 50, tol, noText));
}

// The shared geometry has no range for the right axis, so nothing on that axis can be placed on
// screen.
TEST(ChartAnnotationHit, MarksOnAnAxisWithoutRangeAreNeverHit) {
    ChartAnnotation onRight = box();
    onRight.axis = ChartAxis::right;
    EXPECT_FALSE(Hit::hit(onRight, geometry, 70, 55, tol, 0, 0));
    EXPECT_FALSE(Hit::handlePoint(onRight, 0, geometry));

    const std::vector<ChartAnnotation> marks{box(), onRight};
    int asked = 0;
    const auto sizes = [&](const ChartAnnotation&) {
        ++asked;
        return Hit::TextSize{};
    };
    EXPECT_EQ(Hit::topmost(marks, geometry, 70, 55, tol, sizes), (Hit::TopHit{0, ChartHit::body()}));
    // topmost still asks the size callback about the mark on the missing axis, so both marks are
    // counted.
    EXPECT_EQ(asked, 2);

    // A value range of zero height also leaves the box without a y, so it cannot be hit.
    const ChartGeometry flat({0, 0, 200, 100}, 100, TimeWindow::full, ValueRange{50, 50}, std::nullopt);
    EXPECT_FALSE(Hit::hit(box(), flat, 70, 55, tol, 0, 0));
}

TEST(ChartAnnotationHit, HandleAndGripPoints) {
    EXPECT_EQ(Hit::handlePoint(line(), 1, geometry), (Point{120, 30}));
    EXPECT_EQ(Hit::handlePoint(box(), 3, geometry), (Point{20, 30}));
    // Text gives its anchor for index 0, yet the textAnchorIsNoHandle case shows that hit reports
    // the body there.
    EXPECT_EQ(Hit::handlePoint(label(), 0, geometry), (Point{100, 50}));
    EXPECT_FALSE(Hit::handlePoint(line(), 2, geometry));
    EXPECT_FALSE(Hit::handlePoint(label(), 1, geometry));

    // The grip is the anchor plus (width / 2, −height), here (100 + 20, 50 − 20). Sizes below 16 x
    // 14 are raised to it, so both smaller sizes give (108, 36).
    EXPECT_EQ(Hit::textGripPoint(label(), geometry, 40, 20), (Point{120, 30}));
    EXPECT_EQ(Hit::textGripPoint(label(), geometry, 10, 10), (Point{108, 36}));
    EXPECT_EQ(Hit::textGripPoint(label(), geometry, 16, 14), (Point{108, 36}));
    // Only text has a grip.
    EXPECT_FALSE(Hit::textGripPoint(box(), geometry, 40, 20));
}

TEST(ChartAnnotationHit, SegmentDistanceAndAxisLock) {
    // The arguments are the point, then the two segment ends. A zero-length segment gives the
    // plain distance to the point, the 3-4-5 triangle.
    EXPECT_EQ(Hit::segmentDistance(3, 4, 0, 0, 0, 0), 5);
    // Past an end the distance is measured to that end: (0, 100) to (20, 80) is sqrt 800.
    EXPECT_NEAR(Hit::segmentDistance(0, 100, 20, 80, 120, 30), std::sqrt(800.0), 1e-12);
    EXPECT_NEAR(Hit::segmentDistance(200, 0, 20, 80, 120, 30), std::hypot(80.0, 30.0), 1e-12);
    // (70, 65) projects at 0.46 of the way along the segment, to (66, 57). That leaves (4, 8), so
    // the distance is sqrt 80.
    EXPECT_NEAR(Hit::segmentDistance(70, 65, 20, 80, 120, 30), std::sqrt(80.0), 1e-12);

    // Keeps the larger of the two moves and zeroes the other. A tie, as with (5, −5), keeps x.
    EXPECT_EQ(Hit::dominantAxisDelta(5, -5), (Point{5, 0}));
    EXPECT_EQ(Hit::dominantAxisDelta(2, -7), (Point{0, -7}));
    EXPECT_EQ(Hit::dominantAxisDelta(-9, 3), (Point{-9, 0}));
}

}}  // namespace ZVR_UNIT_ID
