/*
 * Checks the brand wordmark from parsed outline to drawn fill. The shared path must stay inside
 * its design box and be centred in it, and asking for it twice must give back the same object.
 * Outlines that fail to parse are dropped and the rest keep their order. Drawing issues exactly
 * one brand-coloured path fill, or nothing for an empty path. The fitting helper must keep the
 * mark's aspect in any area.
 */
#include "app/paint/BrandMark.h"
#include "app/paint/PathHull.h"
#include "app/tests/RecordedCalls.h"

#include <algorithm>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using Segment = VectorPath::Segment;

// Starts inverted so that the first point sets all four sides; with no points the box stays
// inverted.
struct Bounds {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};

Bounds boundsOf(const std::vector<Segment>& segments) {
    Bounds b;
    const auto add = [&](VectorPath::Point p) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    };
    forEachPathPoint(segments, add);
    return b;
}

int figures(const std::vector<Segment>& segments) {
    return static_cast<int>(std::ranges::count_if(
        segments, [](const Segment& s) { return std::holds_alternative<VectorPath::Move>(s); }));
}

// Every outline parsed: N, V and K are one figure each, O, A and R two (with
// their counters), the underline one.
TEST(BrandMark, WordmarkParsesWholeAndFillsItsDesignBox) {
    const auto& path = brandMarkPath();
    // Counts Move segments, since each figure opens with one: 3 + 3 × 2 + 1 = 10.
    EXPECT_EQ(figures(path), 10);
    const auto b = boundsOf(path);
    EXPECT_GE(b.x0, 0);
    EXPECT_GE(b.y0, 0);
    EXPECT_LE(b.x1, brandMarkBoxWidth);
    EXPECT_LE(b.y1, brandMarkBoxHeight);
    // Centred in the box, so that every fitted mark is centred in its target.
    EXPECT_NEAR((b.x0 + b.x1) / 2, brandMarkBoxWidth / 2, 0.01);
    EXPECT_NEAR((b.y0 + b.y1) / 2, brandMarkBoxHeight / 2, 0.01);
    // Above 99% of the box width, so the mark fills its box across and does not merely fit inside
    // it.
    EXPECT_GT(b.x1 - b.x0, 0.99 * brandMarkBoxWidth);
    // The same address on a second call shows the path is built once and handed out by reference.
    EXPECT_EQ(&brandMarkPath(), &path);
}

TEST(BrandMark, UnparsableOutlinesAreLeftOutAndTheRestKeptInOrder) {
    const std::string_view data[] = {
        "M0,0 L1,0 L1,1 Z",    "not a path", " \r\n\tM2,2 L3,2 L3,3 Z \n",
        "M0 0 A1 1 0 0 1 2 2",  // arcs are not accepted
        "M4,4 Q5,4 5,5 Z",
    };
    const auto segments = brandMarkSegments(data);
    // Three outlines survive: M L L Z gives 4 segments and so does the padded one, while M Q Z
    // gives 3. That puts their Moves at indices 0, 4 and 8.
    ASSERT_EQ(segments.size(), 4u + 4u + 3u);
    EXPECT_EQ(std::get<VectorPath::Move>(segments[0]).to, (VectorPath::Point{0, 0}));
    EXPECT_EQ(std::get<VectorPath::Move>(segments[4]).to, (VectorPath::Point{2, 2}));
    EXPECT_EQ(std::get<VectorPath::Move>(segments[8]).to, (VectorPath::Point{4, 4}));
    // The quadratic Q is kept as a cubic segment.
    EXPECT_TRUE(std::holds_alternative<VectorPath::Cubic>(segments[9]));

    const std::string_view bad[] = {"x", "M0 0 A1 1 0 0 1 2 2"};
    // With every outline rejected the result is empty, not an error.
    EXPECT_TRUE(brandMarkSegments(bad).empty());
}

TEST(BrandMark, DrawnInTheBrandColourOnlyWhenThereIsAMark) {
    RecordedCalls canvas;
    drawBrandMark(canvas, brandMarkTitleBarRect);
    const auto fills = canvas.callsOf<Picture::FillPath>();
    ASSERT_EQ(canvas.calls().size(), 1u);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, brandMarkColor);
    EXPECT_EQ(fills[0].segments.size(), brandMarkPath().size());

    canvas.reset();
    // An explicit empty segment list makes no call at all, not even an empty fill.
    drawBrandMark(canvas, brandMarkTitleBarRect, {});
    EXPECT_TRUE(canvas.calls().empty());
}

TEST(BrandMark, TitleBarRectangleHasTheMarksAspect) {
    // Pins the aspect exactly; the title-bar and About sizes must each match it to 1e-9.
    EXPECT_NEAR(brandMarkAspect, 4.717996289424861, 1e-12);
    EXPECT_NEAR(brandMarkTitleBarRect.w / brandMarkTitleBarRect.h, brandMarkAspect, 1e-9);
    EXPECT_NEAR(brandMarkAboutWidth / brandMarkAboutHeight, brandMarkAspect, 1e-9);
}

TEST(BrandMark, LargestRectangleOfTheAspectCentredInAnArea) {
    struct Case {
        Rect area;
        Rect mark;
    };
    const double wide = 100 * brandMarkAspect;
    const double low = 200 / brandMarkAspect;
    // Area 472 × 100 is a little wider than the aspect, so height limits the mark to wide ≈ 471.80
    // × 100, with x ≈ 0.10. The 200 × 200 area limits by width: low ≈ 42.39, centred at y ≈ 78.80.
    // The last case shows the area's origin is kept.
    const Case cases[] = {
        {{0, 0, 472, 100}, {(472 - wide) / 2, 0, wide, 100}},
        {{0, 0, 944, 100}, {(944 - wide) / 2, 0, wide, 100}},
        {{0, 0, 200, 200}, {0, (200 - low) / 2, 200, low}},
        {{10, 20, 200, 200}, {10, 20 + (200 - low) / 2, 200, low}},
    };
    for (const auto& c : cases) {
        const Rect mark = brandMarkRectIn(c.area);
        EXPECT_NEAR(mark.x, c.mark.x, 1e-9);
        EXPECT_NEAR(mark.y, c.mark.y, 1e-9);
        EXPECT_NEAR(mark.w, c.mark.w, 1e-9);
        EXPECT_NEAR(mark.h, c.mark.h, 1e-9);
    }
    EXPECT_NEAR(brandMarkRectIn({0, 0, 472, 100}).x, 0.1, 1e-3);
}

}}  // namespace ZVR_UNIT_ID
