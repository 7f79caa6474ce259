/*
 * Checks the seven-segment drawing by reading its output back into text. drawSevenSegment draws
 * onto a RecordedCalls canvas. readDigits then takes the ghost polygons as cell outlines, names
 * each lit polygon a to g by where it sits in its cell, and takes lit rounded rectangles as
 * decimal points. It maps each cell's sorted bar letters to a character. Other tests check
 * sevenSegmentLayout's numbers and the bar hexagons directly.
 */
#include "app/paint/SevenSegment.h"
#include "app/tests/RecordedCalls.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

constexpr Color lit{0xFF1A1D1Au};
constexpr Color ghost{0x161A1D1Au};

struct Box {
    // Starts inverted so the first add sets all four edges; a box that never had a point added has
    // x0 above x1.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void add(double x, double y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    double midX() const { return (x0 + x1) / 2; }
    double midY() const { return (y0 + y1) / 2; }
};

Box boxOf(const std::vector<DrawTarget::Point>& points) {
    Box box;
    for (const auto& p : points) box.add(p.x, p.y);
    return box;
}

// Reads a drawing back as a person would: the ghost "8." outlines give the
// cells, each lit bar is named by where it lies in its cell, and the bars
// of a cell are looked up in the digit shapes of the meter.
std::string readDigits(const RecordedCalls& canvas) {
    // Keys are the bar letters in sorted order, as built below; a cell with no lit bar reads as a
    // space.
    static const std::map<std::string, char> shapes{
        {"abcdef", '0'}, {"bc", '1'},  {"abdeg", '2'},   {"abcdg", '3'},  {"bcfg", '4'}, {"acdfg", '5'},
        {"acdefg", '6'}, {"abc", '7'}, {"abcdefg", '8'}, {"abcdfg", '9'}, {"g", '-'},    {"", ' '},
    };
    std::vector<Box> cells;
    for (const auto& call : canvas.callsOf<Picture::FillPolygon>()) {
        if (call.color != ghost) continue;
        const Box bar = boxOf(call.points);
        // Ghost bars are taken in drawing order. One that starts more than 0.5 right of the
        // current cell's right edge opens a new cell, and any other widens the current one, so
        // cells must be drawn left to right with their bars together.
        if (cells.empty() || bar.x0 > cells.back().x1 + 0.5)
            cells.push_back(bar);
        else
            cells.back().add(bar.x0, bar.y0), cells.back().add(bar.x1, bar.y1);
    }
    std::vector<std::string> bars(cells.size());
    std::vector<bool> points(cells.size());
    // Returns the rightmost cell whose left edge, less 0.5, is at or left of x, and cell 0 for an
    // x left of every cell. A point in the gap before a cell therefore belongs to the cell on its
    // left.
    const auto cellAt = [&](double x) {
        for (std::size_t i = cells.size(); i-- > 0;)
            if (x >= cells[i].x0 - 0.5) return i;
        return std::size_t{0};
    };
    for (const auto& call : canvas.calls()) {
        if (RecordedCalls::colorOf(call.call) != lit) continue;
        if (call.is<Picture::FillRoundedRect>()) {
            points[cellAt(call.as<Picture::FillRoundedRect>().rect.x)] = true;
            continue;
        }
        if (!call.is<Picture::FillPolygon>()) continue;
        const Box bar = boxOf(call.as<Picture::FillPolygon>().points);
        const Box& cell = cells[cellAt(bar.midX())];
        const bool horizontal = bar.x1 - bar.x0 > bar.y1 - bar.y0;
        // across is the bar's centre height as a fraction of the cell, measured from its top. A
        // lying bar at 0.1 is a, one at 0.9 is d, and one between is g. Upright bars are split at
        // the middle and by side into b, f, c and e.
        const double across = (bar.midY() - cell.y0) / (cell.y1 - cell.y0);
        const bool right = bar.midX() > cell.midX();
        char name;
        if (horizontal)
            name = across < 0.25 ? 'a' : across > 0.75 ? 'd' : 'g';
        else if (across < 0.5)
            name = right ? 'b' : 'f';
        else
            name = right ? 'c' : 'e';
        bars[cellAt(bar.midX())] += name;
    }
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Sorting makes the lookup independent of the order the bars were drawn in; a set matching
        // no shape reads as '?'.
        std::sort(bars[i].begin(), bars[i].end());
        const auto shape = shapes.find(bars[i]);
        text += shape == shapes.end() ? '?' : shape->second;
        if (points[i]) text += '.';
    }
    return text;
}

std::string drawnDigits(std::string_view text, int minDigits, const Rect& rect = {10, 20, 300, 100}) {
    RecordedCalls canvas;
    drawSevenSegment(canvas, text, rect, lit, ghost, true, minDigits);
    return readDigits(canvas);
}

TEST(SevenSegment, EveryCharacterOfTheTableReadsBack) {
    for (const char c : std::string("0123456789- ")) {
        SCOPED_TRACE(std::string(1, c));
        EXPECT_EQ(drawnDigits(std::string(1, c), 1), std::string(1, c));
    }
    // A character with no shape takes a cell drawn fully unlit.
    EXPECT_EQ(drawnDigits("x", 1), " ");
    EXPECT_EQ(drawnDigits("\xC3\xA9", 1), " ");  // é is one character, drawn unlit
}

TEST(SevenSegment, TextsReadBackRightAligned) {
    struct Case {
        const char* text;
        int minDigits;
        const char* reads;
    };
    // Short texts get blank cells on the left up to minDigits, and longer texts get more cells.
    // Each point joins the digit before it rather than taking a cell of its own.
    const Case cases[] = {
        {"65.3", 4, " 65.3"},
        {"130.0", 4, "130.0"},
        {"-8.8", 4, " -8.8"},
        {"----", 4, "----"},
        {"12345", 4, "12345"},
        {"7", 3, "  7"},
        {"", 2, "  "},
        {"1.2.3", 1, "1.2.3"},
        // A point that follows no digit lies in the gap before the next cell.
        {".5", 2, " .5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(drawnDigits(c.text, c.minDigits), c.reads);
    }
}

TEST(SevenSegment, GhostEightsFillEveryCellBehindTheLitBars) {
    RecordedCalls canvas;
    drawSevenSegment(canvas, "65.3", {0, 0, 300, 100}, lit, ghost, true, 4);
    int ghostBars = 0, ghostPoints = 0, litBars = 0;
    bool litBeforeGhost = false;
    for (const auto& call : canvas.calls()) {
        if (RecordedCalls::colorOf(call.call) == ghost) {
            (call.is<Picture::FillPolygon>() ? ghostBars : ghostPoints)++;
            litBeforeGhost = litBeforeGhost || litBars > 0;
        } else if (call.is<Picture::FillPolygon>()) {
            ++litBars;
        }
    }
    // Four cells each get seven ghost bars and a ghost point. The lit bars number 6 for the 6, 5
    // for the 5 and 5 for the 3, and every ghost call comes before the first lit bar.
    EXPECT_EQ(ghostBars, 4 * 7);
    EXPECT_EQ(ghostPoints, 4);
    EXPECT_EQ(litBars, 6 + 5 + 5);
    EXPECT_FALSE(litBeforeGhost);

    for (const auto& [showGhost, ghostColour] :
         {std::pair{false, std::optional<Color>(ghost)}, std::pair{true, std::optional<Color>()}}) {
        canvas.reset();
        drawSevenSegment(canvas, "65.3", {0, 0, 300, 100}, lit, ghostColour, showGhost, 4);
        // Without showGhost, or with no ghost colour, only the 16 lit bars and the one lit point
        // are drawn.
        EXPECT_EQ(canvas.calls().size(), 16u + 1u);
    }
}

TEST(SevenSegment, DigitsEndAtTheRightEdgeOfAWideRectangle) {
    const Rect rect{10, 20, 400, 100};
    RecordedCalls canvas;
    drawSevenSegment(canvas, "65.3", rect, lit, ghost, true, 4);
    Box all;
    for (const auto& call : canvas.callsOf<Picture::FillPolygon>()) {
        const Box bar = boxOf(call.points);
        all.add(bar.x0, bar.y0);
        all.add(bar.x1, bar.y1);
    }
    // The cell's outer bars stand 0.6 k − k / 2 = 0.1 k inside it.
    const auto layout = sevenSegmentLayout("65.3", rect, 4);
    EXPECT_NEAR(all.x1, rect.maxX() - 0.1 * layout.thickness, 1e-9);
    // The digits are not stretched across the wide rectangle; they stay well clear of its left
    // edge.
    EXPECT_GT(all.x0, rect.x + 100);
    EXPECT_GE(all.y0, rect.y);
    EXPECT_LE(all.y1, rect.maxY());
}

TEST(SevenSegment, TooWideATextShrinksDigitsAndGapsTogetherToFill) {
    const Rect rect{10, 20, 100, 80};
    const auto layout = sevenSegmentLayout("12345", rect, 4);
    ASSERT_EQ(layout.cells.size(), 5u);
    // Five cells in 100 units run from rect.x to rect.maxX exactly, with gaps kept at 0.24 of a
    // digit's width.
    EXPECT_NEAR(layout.cells.front(), rect.x, 1e-9);
    EXPECT_NEAR(layout.cells.back() + layout.digitWidth, rect.maxX(), 1e-9);
    EXPECT_NEAR(layout.gap / layout.digitWidth, 0.24, 1e-12);
    EXPECT_DOUBLE_EQ(layout.thickness, std::min(0.2 * layout.digitWidth, 0.13 * rect.h));
    EXPECT_EQ(drawnDigits("12345", 4, rect), "12345");

    // When the height limits the bars, their thickness follows the height.
    const auto tall = sevenSegmentLayout("8", {0, 0, 400, 100}, 1);
    EXPECT_DOUBLE_EQ(tall.thickness, 10.0);  // min(0.2 × 50, 0.13 × 100)
    // In a rectangle 40 wide the width is the limit, so the thickness is 0.2 of the digit width,
    // which is below 0.13 of the height.
    const auto low = sevenSegmentLayout("8888", {0, 0, 40, 100}, 4);
    EXPECT_LT(low.thickness, 0.13 * 100);
    EXPECT_DOUBLE_EQ(low.thickness, 0.2 * low.digitWidth);
}

TEST(SevenSegment, BarsArePointedHexagonsAlongTheirAxis) {
    // Both bars centre on (100, 50). Each upright point's offset from there is the matching lying
    // point's offset turned by a right angle, for all six corners.
    const auto across = horizontalSegment(50, 4, 20, 100);
    const auto upright = verticalSegment(100, 50, 4, 20);
    const Box a = boxOf({across.begin(), across.end()});
    const Box u = boxOf({upright.begin(), upright.end()});
    EXPECT_DOUBLE_EQ(a.x1 - a.x0, 20);
    EXPECT_DOUBLE_EQ(a.y1 - a.y0, 4);
    EXPECT_DOUBLE_EQ(u.x1 - u.x0, 4);
    EXPECT_DOUBLE_EQ(u.y1 - u.y0, 20);
    // Turning the upright bar about its centre gives the lying one.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(upright[i].x - 100, -(across[i].y - 50));
        EXPECT_DOUBLE_EQ(upright[i].y - 50, across[i].x - 100);
    }
}

}}  // namespace ZVR_UNIT_ID
