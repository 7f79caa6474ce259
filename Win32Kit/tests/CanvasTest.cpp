/*
 * Checks Canvas by drawing into a 100 × 80 OffscreenBitmap that is cleared to white before each
 * test, then reading single pixels back or counting the non-white ones in a box. Each test checks
 * both where colour must land and where it must not, across fills, strokes, clips, transforms,
 * paths, dashes and bitmaps. The last test checks that integer arguments out of range make the
 * call trap with its own name.
 */
#include "Win32Kit/Canvas.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "Win32Kit/tests/DrawingTestSupport.h"
#include "core/paths/VectorPath.h"

#include <limits>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

// ARGB values with the alpha in the top byte, which is the byte the >> 24 check below reads.
constexpr Color red{0xFFFF0000u};
constexpr Color blue{0xFF0000FFu};

using Dash = DashStyle;

class CanvasDrawing : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // Each test gets a fresh bitmap, so no drawing, clip or transform carries over from an
        // earlier test.
        bitmap = std::make_unique<OffscreenBitmap>(100, 80);
        bitmap->canvas().clear(Color::white);
    }
    void TearDown() override {
        // The bitmap is released before the base teardown runs, the reverse of the order in SetUp.
        bitmap.reset();
        DrawingTest::TearDown();
    }

    Canvas& canvas() { return bitmap->canvas(); }
    std::uint32_t at(int x, int y) const { return pixel(*bitmap, x, y); }
    // Counts over the half-open box [x0, x1) × [y0, y1), so ink(0, 0, 100, 80) covers the whole
    // bitmap and 0 means nothing was drawn.
    int ink(int x0, int y0, int x1, int y1) const { return nonWhite(x0, y0, x1, y1); }

    int nonWhite(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y) != Color::white.argb) ++count;
        return count;
    }

    std::unique_ptr<OffscreenBitmap> bitmap;
};

TEST_F(CanvasDrawing, FilledRectangleColoursInsideOnly) {
    // A Rect is x, y, width, height: this one covers x 10..39 and y 20..34, so (38, 33) is inside
    // while (42, 25) and (20, 37) are just outside.
    canvas().fillRect({10, 20, 30, 15}, red);
    EXPECT_EQ(at(11, 21), red.argb);
    EXPECT_EQ(at(38, 33), red.argb);
    for (const auto& [x, y] : {std::pair{8, 25}, {42, 25}, {20, 18}, {20, 37}, {0, 0}, {99, 79}})
        EXPECT_EQ(at(x, y), Color::white.argb) << x << ", " << y;
}

TEST_F(CanvasDrawing, ClearReplacesAlphaToo) {
    canvas().fillRect({0, 0, 100, 80}, red);
    // Clearing sets every channel, alpha included, instead of blending over the red beneath, so
    // the pixel reads 0.
    canvas().clear(Color::transparent);
    EXPECT_EQ(at(50, 40), 0u);
    canvas().clear(Color(0x80123456u));
    EXPECT_EQ(at(50, 40) >> 24, 0x80u);
}

TEST_F(CanvasDrawing, StrokedRectangleLeavesItsInsideEmpty) {
    // The 3-pixel pen covers the edge pixels (30, 10) and (10, 25) but leaves the middle at (30,
    // 25) untouched.
    canvas().strokeRect({10, 10, 40, 30}, blue, 3);
    EXPECT_EQ(at(30, 10), blue.argb);
    EXPECT_EQ(at(10, 25), blue.argb);
    EXPECT_EQ(at(30, 25), Color::white.argb);
}

TEST_F(CanvasDrawing, SetClipLimitsDrawingUntilReset) {
    canvas().setClip({20.9, 10.9, 30.9, 20.9});  // truncated to (20, 10, 30, 20)
    canvas().fillRect({0, 0, 100, 80}, red);
    EXPECT_EQ(at(20, 10), red.argb);
    // The truncated clip spans x 20..49 and y 10..29, so (49, 29) is its last pixel and (50, 29),
    // (19, 15) and (25, 30) lie just beyond it.
    EXPECT_EQ(at(49, 29), red.argb);
    EXPECT_EQ(at(50, 29), Color::white.argb);
    EXPECT_EQ(at(19, 15), Color::white.argb);
    EXPECT_EQ(at(25, 30), Color::white.argb);

    canvas().resetClip();
    canvas().fillRect({0, 0, 100, 80}, blue);
    EXPECT_EQ(at(0, 0), blue.argb);
}

TEST_F(CanvasDrawing, WithClipRoundsOutwardAndRestoresTheState) {
    canvas().withClip({0.5, 0.5, 10, 10}, [&] {
        canvas().setTransform(50, 0, 1);  // the body's own change is undone too
        // Shifted by 50, the rectangle from -50 lands on x 0..99, so only the clip limits what
        // turns red.
        canvas().fillRect({-50, 0, 100, 80}, red);
    });
    EXPECT_EQ(at(0, 0), red.argb);  // floor of 0.5
    EXPECT_EQ(at(9, 9), red.argb);  // ceiling of 10 from 0
    // Column 10 and row 10 stay white, so the clip ends at 10 and not at 11, which rounding up the
    // edge at 10.5 would give.
    EXPECT_EQ(at(10, 5), Color::white.argb);
    EXPECT_EQ(at(5, 10), Color::white.argb);

    canvas().fillRect({60, 60, 10, 10}, blue);  // no clip and no transform any more
    EXPECT_EQ(at(65, 65), blue.argb);
}

TEST_F(CanvasDrawing, WithClipIntersectsAnEarlierClip) {
    canvas().setClip({0, 0, 30, 80});
    // Only the overlap of x 0..29 and x 20..59 is drawn, which is x 20..29.
    canvas().withClip({20, 0, 40, 80}, [&] { canvas().fillRect({0, 0, 100, 80}, red); });
    EXPECT_EQ(at(25, 40), red.argb);
    EXPECT_EQ(at(35, 40), Color::white.argb);
    EXPECT_EQ(at(15, 40), Color::white.argb);
    // Once withClip returns, the earlier clip of x 0..29 applies again, so (35, 40) stays white
    // under the blue fill.
    canvas().fillRect({0, 0, 100, 80}, blue);  // the earlier clip is back
    EXPECT_EQ(at(15, 40), blue.argb);
    EXPECT_EQ(at(35, 40), Color::white.argb);
}

TEST_F(CanvasDrawing, SetTransformTranslatesThenScales) {
    canvas().setTransform(20, 30, 2);
    canvas().fillRect({0, 0, 10, 10}, red);  // lands on (20, 30, 20, 20)
    EXPECT_EQ(at(21, 31), red.argb);
    EXPECT_EQ(at(38, 48), red.argb);
    // The square spans x 20..39 and y 30..49, so (18, 40), (42, 40) and (30, 52) each lie just
    // outside it.
    EXPECT_EQ(at(18, 40), Color::white.argb);
    EXPECT_EQ(at(42, 40), Color::white.argb);
    EXPECT_EQ(at(30, 52), Color::white.argb);

    canvas().setTransform(0, 0, 1);  // replaces, never accumulates
    canvas().fillRect({0, 0, 5, 5}, blue);
    EXPECT_EQ(at(2, 2), blue.argb);
    EXPECT_EQ(at(8, 8), Color::white.argb);

    canvas().setTransform(50, 50, 3);
    canvas().resetTransform();
    // After resetTransform, coordinates are raw pixels again, so the 5 × 5 square from (90, 70)
    // covers (92, 72).
    canvas().fillRect({90, 70, 5, 5}, blue);
    EXPECT_EQ(at(92, 72), blue.argb);
}

TEST_F(CanvasDrawing, WithScaleScalesAboutTheCentreAndRestores) {
    // About (50, 40), x 45..55 maps to 50 ± 2 × 5 = 40..60, and y 35..45 maps to 40 ± 3 × 5 =
    // 25..55.
    canvas().withScale(2, 3, 50, 40, [&] { canvas().fillRect({45, 35, 10, 10}, red); });
    // The 10 × 10 square about (50, 40) becomes 20 × 30 about the same point.
    EXPECT_EQ(at(41, 26), red.argb);
    EXPECT_EQ(at(58, 53), red.argb);
    EXPECT_EQ(at(38, 40), Color::white.argb);
    EXPECT_EQ(at(50, 57), Color::white.argb);

    // The scale is undone after withScale: a 4 × 4 square at the origin still leaves (5, 5) white.
    canvas().fillRect({0, 0, 4, 4}, blue);
    EXPECT_EQ(at(2, 2), blue.argb);
    EXPECT_EQ(at(5, 5), Color::white.argb);
}

TEST_F(CanvasDrawing, TooFewPointsDrawNothing) {
    // A single point makes no polyline, two points make no polygon, and an empty path makes no
    // figure.
    const std::vector<Canvas::Point> one{{10, 10}};
    const std::vector<Canvas::Point> two{{10, 10}, {90, 70}};
    canvas().polyline(one, red, 4, Dash::solid);
    canvas().fillPolygon(two, red);
    canvas().fillPath({}, red);
    EXPECT_EQ(ink(0, 0, 100, 80), 0);

    // Two points are enough for a polyline: the line from (10, 10) to (90, 70) passes through its
    // midpoint (50, 40).
    canvas().polyline(two, red, 4, Dash::solid);
    EXPECT_EQ(at(50, 40), red.argb);
}

TEST_F(CanvasDrawing, PolygonFillsAlternateAndPathFillsWinding) {
    // A pentagram: its centre is enclosed twice, so the alternate rule leaves
    // it open while non-zero winding fills it.
    const std::vector<Canvas::Point> star{{50, 5}, {71, 70}, {16, 30}, {84, 30}, {29, 70}};
    canvas().fillPolygon(star, red);
    EXPECT_EQ(at(50, 40), Color::white.argb);
    EXPECT_EQ(at(50, 15), red.argb);

    canvas().clear(Color::white);
    // The same star as a path is filled by non-zero winding, so its twice-enclosed centre turns
    // red.
    const auto path = VectorPath::parse("M50 5 L71 70 L16 30 L84 30 L29 70 Z");
    ASSERT_TRUE(path);
    canvas().fillPath(*path, red);
    EXPECT_EQ(at(50, 40), red.argb);
    EXPECT_EQ(at(50, 15), red.argb);
    EXPECT_EQ(at(5, 5), Color::white.argb);
}

TEST_F(CanvasDrawing, PathWithoutMoveStartsAtOrigin) {
    // Without a Move, the figure starts at (0, 0), giving the triangle (0, 0), (40, 0), (0, 40):
    // (5, 5) is inside it and (35, 35) lies past its edge x + y = 40.
    canvas().fillPath(std::vector<VectorPath::Segment>{VectorPath::Line{{40, 0}}, VectorPath::Line{{0, 40}},
                                                       VectorPath::Close{}},
                      red);
    EXPECT_EQ(at(5, 5), red.argb);
    EXPECT_EQ(at(35, 35), Color::white.argb);
}

TEST_F(CanvasDrawing, PathDrawnOnAfterCloseStartsAtTheClosedFigure) {
    using namespace VectorPath;
    // The second figure is the triangle (10, 10), (10, 70), (50, 70); drawn
    // from the last point before the close it would start at (30, 30).
    canvas().fillPath(std::vector<Segment>{Move{{10, 10}}, Line{{30, 10}}, Line{{30, 30}}, Close{},
                                           Line{{10, 70}}, Line{{50, 70}}},
                      red);
    // (13, 40) lies inside the second triangle, and (25, 15) inside the first, closed triangle
    // (10, 10), (30, 10), (30, 30).
    EXPECT_EQ(at(13, 40), red.argb);
    EXPECT_EQ(at(25, 15), red.argb);
}

TEST_F(CanvasDrawing, PathCurvesAndSeparateFigures) {
    // A half disc from a cubic curve, and a second square figure.
    const auto path = VectorPath::parse("M10 60 C10 20 50 20 50 60 Z M70 10 h20 v20 h-20 z");
    ASSERT_TRUE(path);
    canvas().fillPath(*path, blue);
    // With both control points at y 20, the curve's midpoint is at y (60 + 3·20 + 3·20 + 60) / 8 =
    // 30, so (11, 35) near the curve's foot lies outside the bulge.
    EXPECT_EQ(at(30, 50), blue.argb);
    EXPECT_EQ(at(11, 35), Color::white.argb);  // outside the curve's bulge
    // The second figure is the square x 70..90, y 10..30, separated by a white gap at x 60.
    EXPECT_EQ(at(80, 20), blue.argb);
    EXPECT_EQ(at(60, 20), Color::white.argb);
}

TEST_F(CanvasDrawing, EllipseAndRoundedRectangleLeaveTheirCornersOpen) {
    // (12, 12) sits in a corner of the bounding box, about 25.5 pixels from the centre (30, 30),
    // beyond the circle's radius of 20.
    canvas().fillEllipse({10, 10, 40, 40}, red);
    EXPECT_EQ(at(30, 30), red.argb);
    EXPECT_EQ(at(12, 12), Color::white.argb);

    canvas().fillRoundedRect({60, 10, 30, 30}, 8, blue);
    EXPECT_EQ(at(75, 25), blue.argb);
    EXPECT_EQ(at(75, 11), blue.argb);  // straight top edge
    EXPECT_EQ(at(61, 11), Color::white.argb);

    // Stroked, only the outline is coloured: the top edge at (30, 55), but not the middle at (30,
    // 65).
    canvas().strokeRoundedRect({10, 55, 40, 20}, 5, blue, 2);
    EXPECT_EQ(at(30, 55), blue.argb);
    EXPECT_EQ(at(30, 65), Color::white.argb);
}

TEST_F(CanvasDrawing, RoundedRectangleWithOversizedRadiusStillFills) {
    // A radius of 30 is more than the 20-pixel height allows, yet over 100 of the 1200 pixels in
    // the box still get ink.
    canvas().fillRoundedRect({10, 10, 60, 20}, 30, red);
    EXPECT_GT(ink(10, 10, 70, 30), 100);
}

TEST_F(CanvasDrawing, DashedLinesLeaveGapsThatSolidOnesDoNot) {
    // With antialiasing off, a sampled pixel on the line is either inked or left white, so white
    // pixels count as gaps.
    canvas().setAntialias(false);
    canvas().drawLine(0, 10, 100, 10, red, 2);
    canvas().drawDashedLine(0, 30, 100, 30, red, 2, Dash::dash);
    canvas().strokeDashedRect({10, 45, 80, 30}, red, 2, Dash::dot);
    auto gapsAlong = [&](int y) {
        int gaps = 0;
        // Columns 12..87 keep clear of the line ends and of the rectangle's corners at x 10 and
        // 90.
        for (int x = 12; x < 88; ++x)
            if (at(x, y) == Color::white.argb) ++gaps;
        return gaps;
    };
    EXPECT_EQ(gapsAlong(10), 0);
    // Of the 76 sampled pixels, a dashed line must leave more than 10 and fewer than 60 white: it
    // has gaps but is not mostly gap.
    EXPECT_GT(gapsAlong(30), 10);
    EXPECT_LT(gapsAlong(30), 60);
    // Row 45 is the top edge of the dotted rectangle.
    EXPECT_GT(gapsAlong(45), 10);
}

TEST_F(CanvasDrawing, PolylineHonoursItsDashStyle) {
    const std::vector<Canvas::Point> zigzag{{5, 20}, {50, 20}, {95, 20}};
    canvas().setAntialias(false);
    canvas().polyline(zigzag, blue, 3, Dash::dash);
    int gaps = 0;
    for (int x = 10; x < 90; ++x)
        if (at(x, 20) == Color::white.argb) ++gaps;
    // Dashes apply to a polyline as to a single line: more than 10 of the 80 sampled pixels stay
    // white.
    EXPECT_GT(gaps, 10);
}

TEST_F(CanvasDrawing, BitmapIsScaledIntoItsRectangle) {
    // A 20 × 20 image of four solid quadrants, drawn twice its size: the
    // middle of each quadrant keeps its colour whatever the interpolation.
    constexpr std::uint32_t quadrants[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000};
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) pixels.push_back(quadrants[(y / 10) * 2 + x / 10]);
    canvas().drawBitmap(pixels, 20, 20, {20.9, 10.9, 40.9, 40.9});  // truncated to (20, 10, 40, 40)
    // Drawn at 40 × 40 from (20, 10), each quadrant becomes 20 pixels square, so (30, 20) is the
    // middle of the top-left quadrant and (50, 40) the middle of the bottom-right one.
    EXPECT_EQ(at(30, 20), quadrants[0]);
    EXPECT_EQ(at(50, 20), quadrants[1]);
    EXPECT_EQ(at(30, 40), quadrants[2]);
    EXPECT_EQ(at(50, 40), quadrants[3]);
    // These points lie just beyond the drawn spans of x 20..59 and y 10..49.
    EXPECT_EQ(at(17, 30), Color::white.argb);
    EXPECT_EQ(at(63, 30), Color::white.argb);
    EXPECT_EQ(at(40, 53), Color::white.argb);
}

TEST_F(CanvasDrawing, BitmapWithTooFewPixelsOrNoSizeDrawsNothing) {
    const std::vector<std::uint32_t> three{0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    // Each call is refused: 2 × 2 needs four pixels but only three are given, and a zero or
    // negative size describes no pixels.
    canvas().drawBitmap(three, 2, 2, {0, 0, 50, 50});
    canvas().drawBitmap(three, 0, 3, {0, 0, 50, 50});
    canvas().drawBitmap(three, 3, 0, {0, 0, 50, 50});
    canvas().drawBitmap(three, -1, -3, {0, 0, 50, 50});
    EXPECT_EQ(ink(0, 0, 100, 80), 0);
}

using CanvasDeathTest = CanvasDrawing;

TEST_F(CanvasDeathTest, IntegerArgumentsOutOfRangeTrap) {
    const std::vector<std::uint32_t> one{0xFFFF0000};
    // Each call dies with a message naming it: a clip with a NaN x, a clip 3e9 wide, and a bitmap
    // 0x20000000 pixels wide.
    EXPECT_DEATH(canvas().setClip({std::numeric_limits<double>::quiet_NaN(), 0, 10, 10}), "setClip");
    EXPECT_DEATH(canvas().withClip({0, 0, 3e9, 10}, [] {}), "withClip");
    EXPECT_DEATH(canvas().drawBitmap(one, 0x20000000, 1, {0, 0, 1, 1}), "drawBitmap");
}

}}  // namespace ZVR_UNIT_ID
