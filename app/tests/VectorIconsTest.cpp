#include "app/paint/RecordingDrawTarget.h"
#include "app/paint/VectorIcons.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Call = RecordingDrawTarget::Call;
using Point = DrawTarget::Point;

constexpr Color ink{0xFF666A70u};

std::vector<Call> iconCalls(std::string_view name, const Rect& box) {
    RecordingDrawTarget canvas;
    drawIcon(canvas, name, box, ink);
    return canvas.calls();
}

// Every point a call covers: a line's ends, a rectangle's corners, the
// points of a polyline or polygon.
std::vector<Point> pointsOf(const Call& call) {
    if (call.op == "polyline" || call.op == "fillPolygon") return call.points;
    const Rect& r = call.rect;
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

Call shifted(Call call, double dx, double dy) {
    if (call.op == "polyline" || call.op == "fillPolygon") {
        for (auto& p : call.points) {
            p.x += dx;
            p.y += dy;
        }
    } else {  // the rectangle holds the geometry; points, if any, carry radii
        call.rect.x += dx;
        call.rect.y += dy;
    }
    return call;
}

void expectSameDrawing(const std::vector<Call>& actual, const std::vector<Call>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "call " << i << " " << expected[i].op);
        EXPECT_EQ(actual[i].op, expected[i].op);
        EXPECT_EQ(actual[i].color, expected[i].color);
        EXPECT_DOUBLE_EQ(actual[i].width, expected[i].width);
        EXPECT_NEAR(actual[i].rect.x, expected[i].rect.x, 1e-9);
        EXPECT_NEAR(actual[i].rect.y, expected[i].rect.y, 1e-9);
        EXPECT_NEAR(actual[i].rect.w, expected[i].rect.w, 1e-9);
        EXPECT_NEAR(actual[i].rect.h, expected[i].rect.h, 1e-9);
        ASSERT_EQ(actual[i].points.size(), expected[i].points.size());
        for (std::size_t j = 0; j < actual[i].points.size(); ++j) {
            EXPECT_NEAR(actual[i].points[j].x, expected[i].points[j].x, 1e-9);
            EXPECT_NEAR(actual[i].points[j].y, expected[i].points[j].y, 1e-9);
        }
    }
}

TEST(VectorIcons, ANameOutsideTheSetDrawsNothing) {
    for (const char* name : {"", "Open", "tool:", "tool:circle", "zoom"})
        EXPECT_TRUE(iconCalls(name, {0, 0, 30, 30}).empty()) << name;
}

// Every shape keeps inside its box (pens may reach half their width over
// the edge); only the CSV caption is allowed to run 4 px wider.
TEST(VectorIcons, EveryIconDrawsInsideItsBoxInItsColour) {
    const Rect box{100, 50, 40, 40};
    ASSERT_EQ(iconNames().size(), 27u);
    for (const auto name : iconNames()) {
        SCOPED_TRACE(name);
        const auto calls = iconCalls(name, box);
        EXPECT_FALSE(calls.empty());
        for (const auto& call : calls) {
            EXPECT_EQ(call.color, ink);
            if (call.op == "drawText") {
                EXPECT_EQ(call.fontFamily, "Segoe UI");
                EXPECT_TRUE(call.bold);
                continue;
            }
            const double slack = call.op == "fillPolygon" || call.op == "fillRect" || call.op == "fillEllipse"
                                     ? 1e-9
                                     : call.width / 2 + 1e-9;
            for (const auto& p : pointsOf(call)) {
                EXPECT_GE(p.x, box.x - slack) << call.op;
                EXPECT_LE(p.x, box.maxX() + slack) << call.op;
                EXPECT_GE(p.y, box.y - slack) << call.op;
                EXPECT_LE(p.y, box.maxY() + slack) << call.op;
            }
        }
    }
}

TEST(VectorIcons, RedoIsUndoMirrored) {
    const Rect box{10, 10, 40, 40};
    const double cx = box.midX();
    auto undo = iconCalls("undo", box);
    const auto redo = iconCalls("redo", box);
    for (auto& call : undo)
        for (auto& p : call.points) p.x = 2 * cx - p.x;
    // Mirroring reverses the triangle's winding: its two base points swap.
    ASSERT_EQ(undo.size(), 2u);
    std::swap(undo[1].points[1], undo[1].points[2]);
    expectSameDrawing(undo, redo);
}

TEST(VectorIcons, ZoomOutIsZoomInWithoutItsUprightBar) {
    const Rect box{0, 0, 26, 26};
    auto zoomIn = iconCalls("zoomIn", box);
    const auto upright = zoomIn.back();
    EXPECT_EQ(upright.op, "drawLine");
    EXPECT_DOUBLE_EQ(upright.rect.w, 0);
    zoomIn.pop_back();
    expectSameDrawing(iconCalls("zoomOut", box), zoomIn);
}

TEST(VectorIcons, SaveAsIsSaveShiftedLeftWithAnArrow) {
    const Rect box{0, 0, 30, 30};
    const double u = 0.26 * box.h;
    std::vector<Call> save;
    for (const auto& call : iconCalls("save", box)) save.push_back(shifted(call, -0.45 * u, 0));
    auto saveAs = iconCalls("saveAs", box);
    ASSERT_EQ(saveAs.size(), save.size() + 2);
    EXPECT_EQ(saveAs[save.size()].op, "drawLine");
    EXPECT_EQ(saveAs[save.size() + 1].op, "fillPolygon");
    // The arrow starts right of the shifted disk.
    EXPECT_GT(saveAs[save.size()].rect.x, save[0].rect.maxX());
    saveAs.resize(save.size());
    expectSameDrawing(saveAs, save);
}

// Only the height sizes an icon; a wider box just moves it to its centre.
TEST(VectorIcons, AWideBoxCentresTheIconAtItsHeightsSize) {
    const Rect square{0, 0, 30, 30};
    const Rect wide{100, 0, 90, 30};
    for (const auto name : iconNames()) {
        if (name == "csv" || name == "tool:text") continue;  // their texts span the box
        SCOPED_TRACE(name);
        std::vector<Call> moved;
        for (const auto& call : iconCalls(name, square))
            moved.push_back(shifted(call, wide.midX() - square.midX(), 0));
        expectSameDrawing(iconCalls(name, wide), moved);
    }
}

TEST(VectorIcons, PenWidthsStayInPixelsAtAnySize) {
    const auto small = iconCalls("open", {0, 0, 16, 16});
    const auto large = iconCalls("open", {0, 0, 64, 64});
    ASSERT_EQ(small.size(), large.size());
    for (std::size_t i = 0; i < small.size(); ++i) EXPECT_DOUBLE_EQ(small[i].width, large[i].width);
    EXPECT_DOUBLE_EQ(small[0].width, 1.4);
}

}  // namespace
