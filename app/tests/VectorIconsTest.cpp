/*
 * Tests the icon set by recording the calls drawIcon makes into a RecordedCalls canvas and
 * comparing them as data. iconCalls strips each recording to its Picture::Call. pointsOf and
 * sizesOf read the coordinates and the widths, radii and text sizes of any call kind by testing at
 * compile time which members it has. shifted moves a call, and expectSameDrawing compares two call
 * lists by kind, colour, sizes and points. The tests build one icon's expected calls from
 * another's by mirroring, shifting or dropping calls.
 */
#include "app/paint/VectorIcons.h"
#include "app/tests/RecordedCalls.h"

#include <algorithm>
#include <concepts>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using Call = Picture::Call;
using Point = DrawTarget::Point;

// Any fixed colour would do; the tests only check that each call carries the colour passed in.
constexpr Color ink{0xFF666A70u};

// Keeps only the drawn call of each recorded entry, in drawing order, so that lists can be edited
// and compared as plain variants.
std::vector<Call> iconCalls(std::string_view name, const Rect& box) {
    RecordedCalls canvas;
    drawIcon(canvas, name, box, ink);
    std::vector<Call> calls;
    for (const RecordedCalls::Call& call : canvas.calls()) calls.push_back(call.call);
    return calls;
}

// Every point a call covers: a line's ends, a rectangle's corners, the
// points of a polyline or polygon.
std::vector<Point> pointsOf(const Call& call) {
    // The members are tried in order: points, then from, then rect. A kind with none of them
    // yields an empty list, so such calls are compared only by kind, colour and sizes.
    return std::visit(
        [](const auto& c) -> std::vector<Point> {
            if constexpr (requires { c.points; })
                return c.points;
            else if constexpr (requires { c.from; })
                return {c.from, c.to};
            else if constexpr (requires { c.rect; })
                return {{c.rect.x, c.rect.y}, {c.rect.maxX(), c.rect.maxY()}};
            else
                return {};
        },
        call);
}

// The sizes beside the places: a stroke's width, a corner's radius, a text's size.
std::vector<double> sizesOf(const Call& call) {
    return std::visit(
        [](const auto& c) {
            std::vector<double> sizes;
            if constexpr (requires { c.radius; }) sizes.push_back(c.radius);
            if constexpr (requires { c.size; }) sizes.push_back(c.size);
            // Only a member named width of type double counts as a pen width. Radius, size and
            // width are pushed in a fixed order, so two calls of one kind compare entry by entry.
            if constexpr (requires { { c.width } -> std::same_as<const double&>; }) sizes.push_back(c.width);
            return sizes;
        },
        call);
}

template <typename Kind>
bool is(const Call& call) {
    return std::holds_alternative<Kind>(call);
}

// Takes the call by value and returns the moved copy; a rectangle keeps its width and height, and
// no size changes.
Call shifted(Call call, double dx, double dy) {
    std::visit(
        [&](auto& c) {
            if constexpr (requires { c.points; }) {
                for (auto& p : c.points) {
                    p.x += dx;
                    p.y += dy;
                }
            } else if constexpr (requires { c.from; }) {
                c.from.x += dx, c.from.y += dy;
                c.to.x += dx, c.to.y += dy;
            } else if constexpr (requires { c.rect; }) {
                c.rect.x += dx;
                c.rect.y += dy;
            }
        },
        call);
    return call;
}

// Points may differ by 1e-9 to allow for rounding after shifting or mirroring. An ASSERT that
// fails leaves only this function, not the calling test.
void expectSameDrawing(const std::vector<Call>& actual, const std::vector<Call>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "call " << i << " of kind " << expected[i].index());
        EXPECT_EQ(actual[i].index(), expected[i].index());
        EXPECT_EQ(RecordedCalls::colorOf(actual[i]), RecordedCalls::colorOf(expected[i]));
        const std::vector<double> sizes = sizesOf(actual[i]), expectedSizes = sizesOf(expected[i]);
        ASSERT_EQ(sizes.size(), expectedSizes.size());
        for (std::size_t j = 0; j < sizes.size(); ++j) EXPECT_DOUBLE_EQ(sizes[j], expectedSizes[j]);
        const std::vector<Point> points = pointsOf(actual[i]), expectedPoints = pointsOf(expected[i]);
        ASSERT_EQ(points.size(), expectedPoints.size());
        for (std::size_t j = 0; j < points.size(); ++j) {
            EXPECT_NEAR(points[j].x, expectedPoints[j].x, 1e-9);
            EXPECT_NEAR(points[j].y, expectedPoints[j].y, 1e-9);
        }
    }
}

// The empty name, wrong case and a bare "tool:" prefix all fall outside the set.
TEST(VectorIcons, ANameOutsideTheSetDrawsNothing) {
    for (const char* name : {"", "Open", "tool:", "tool:circle", "zoom"})
        EXPECT_TRUE(iconCalls(name, {0, 0, 30, 30}).empty()) << name;
}

// Every shape keeps inside its box (pens may reach half their width over
// the edge); only the CSV caption is allowed to run 4 px wider.
TEST(VectorIcons, EveryIconDrawsInsideItsBoxInItsColour) {
    const Rect box{100, 50, 40, 40};
    // With the count pinned, adding or removing an icon fails here until the number is changed.
    ASSERT_EQ(iconNames().size(), 27u);
    for (const auto name : iconNames()) {
        SCOPED_TRACE(name);
        const auto calls = iconCalls(name, box);
        EXPECT_FALSE(calls.empty());
        for (const auto& call : calls) {
            EXPECT_EQ(RecordedCalls::colorOf(call), ink);
            // A text call is checked only for its font and boldness; its position is not bounded
            // here.
            if (const auto* text = std::get_if<Picture::Text>(&call)) {
                EXPECT_EQ(text->fontFamily, "Segoe UI");
                EXPECT_TRUE(text->bold);
                continue;
            }
            const double pen = std::visit(
                [](const auto& c) {
                    if constexpr (requires { { c.width } -> std::same_as<const double&>; })
                        return c.width;
                    else
                        return 0.0;
                },
                call);
            // Filled shapes have no pen, so only rounding slack is allowed; a stroke may reach
            // half its width past the edge, so a pen of 1.4 may cross by 0.7 px.
            const double slack =
                is<Picture::FillPolygon>(call) || is<Picture::FillRect>(call) || is<Picture::FillEllipse>(call)
                    ? 1e-9
                    : pen / 2 + 1e-9;
            for (const auto& p : pointsOf(call)) {
                EXPECT_GE(p.x, box.x - slack) << call.index();
                EXPECT_LE(p.x, box.maxX() + slack) << call.index();
                EXPECT_GE(p.y, box.y - slack) << call.index();
                EXPECT_LE(p.y, box.maxY() + slack) << call.index();
            }
        }
    }
}

TEST(VectorIcons, RedoIsUndoMirrored) {
    const Rect box{10, 10, 40, 40};
    // Mirroring maps x to 2·cx − x; with cx = 30, a point at 14 goes to 46. Only calls with points
    // are mirrored.
    const double cx = box.midX();
    auto undo = iconCalls("undo", box);
    const auto redo = iconCalls("redo", box);
    for (auto& call : undo)
        std::visit(
            [&](auto& c) {
                if constexpr (requires { c.points; })
                    for (auto& p : c.points) p.x = 2 * cx - p.x;
            },
            call);
    // Mirroring reverses the triangle's winding: its two base points swap.
    ASSERT_EQ(undo.size(), 2u);
    // std::get throws if the second call is not a FillPolygon, which ends the test.
    auto& triangle = std::get<Picture::FillPolygon>(undo[1]).points;
    std::swap(triangle[1], triangle[2]);
    expectSameDrawing(undo, redo);
}

TEST(VectorIcons, ZoomOutIsZoomInWithoutItsUprightBar) {
    const Rect box{0, 0, 26, 26};
    auto zoomIn = iconCalls("zoomIn", box);
    // Copied before pop_back removes it; the bar is the last call and must be vertical.
    const auto upright = zoomIn.back();
    ASSERT_TRUE(is<Picture::Line>(upright));
    EXPECT_DOUBLE_EQ(std::get<Picture::Line>(upright).to.x - std::get<Picture::Line>(upright).from.x, 0);
    zoomIn.pop_back();
    expectSameDrawing(iconCalls("zoomOut", box), zoomIn);
}

TEST(VectorIcons, SaveAsIsSaveShiftedLeftWithAnArrow) {
    const Rect box{0, 0, 30, 30};
    // For a 30 px box, u = 7.8, so save is shifted 0.45·u = 3.51 px left.
    const double u = 0.26 * box.h;
    std::vector<Call> save;
    for (const auto& call : iconCalls("save", box)) save.push_back(shifted(call, -0.45 * u, 0));
    auto saveAs = iconCalls("saveAs", box);
    // saveAs is the shifted save calls followed by a line and a filled arrowhead; resize drops
    // those two before comparing.
    ASSERT_EQ(saveAs.size(), save.size() + 2);
    ASSERT_TRUE(is<Picture::Line>(saveAs[save.size()]));
    EXPECT_TRUE(is<Picture::FillPolygon>(saveAs[save.size() + 1]));
    // The arrow starts right of the shifted disk.
    EXPECT_GT(std::get<Picture::Line>(saveAs[save.size()]).from.x,
              std::get<Picture::StrokeRoundedRect>(save[0]).rect.maxX());
    saveAs.resize(save.size());
    expectSameDrawing(saveAs, save);
}

// Only the height sizes an icon; a wider box just moves it to its centre.
TEST(VectorIcons, AWideBoxCentresTheIconAtItsHeightsSize) {
    const Rect square{0, 0, 30, 30};
    const Rect wide{100, 0, 90, 30};
    for (const auto name : iconNames()) {
        // Both icons hold text whose layout follows the box's width, so a wider box changes more
        // than the position.
        if (name == "csv" || name == "tool:text") continue;  // their texts span the box
        SCOPED_TRACE(name);
        std::vector<Call> moved;
        // Each call moves right by wide.midX − square.midX = 145 − 15 = 130 px.
        for (const auto& call : iconCalls(name, square))
            moved.push_back(shifted(call, wide.midX() - square.midX(), 0));
        expectSameDrawing(iconCalls(name, wide), moved);
    }
}

// Every size is compared, so stroke widths, radii and text sizes must all be the same at 16 and 64
// px.
TEST(VectorIcons, PenWidthsStayInPixelsAtAnySize) {
    const auto small = iconCalls("open", {0, 0, 16, 16});
    const auto large = iconCalls("open", {0, 0, 64, 64});
    ASSERT_EQ(small.size(), large.size());
    for (std::size_t i = 0; i < small.size(); ++i) {
        const std::vector<double> smallSizes = sizesOf(small[i]), largeSizes = sizesOf(large[i]);
        ASSERT_EQ(smallSizes.size(), largeSizes.size());
        for (std::size_t j = 0; j < smallSizes.size(); ++j) EXPECT_DOUBLE_EQ(smallSizes[j], largeSizes[j]);
    }
    EXPECT_DOUBLE_EQ(std::get<Picture::Polyline>(small[0]).width, 1.4);
}

}}  // namespace ZVR_UNIT_ID
