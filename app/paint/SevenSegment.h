#pragma once

#include "app/paint/DrawTarget.h"

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

// Seven-segment digits as the meter's LCD draws them: every bar a pointed
// polygon, decimal points as small rounded squares, unlit "8." ghosts
// behind the lit digits.

// The lit bars of one character, in the order a (top), b (upper right),
// c (lower right), d (bottom), e (lower left), f (upper left), g (middle).
using SegmentSet = std::array<bool, 7>;

// "0"…"9", "-" and " "; made once, on first use.
const std::unordered_map<char32_t, SegmentSet>& sevenSegmentTable();
// Any character outside the table shows as " " (no bar lit).
SegmentSet sevenSegmentsFor(char32_t character);

using BarPolygon = std::array<DrawTarget::Point, 6>;

// A bar with pointed ends, lying along x or standing along y.
BarPolygon horizontalSegment(double centreY, double thickness, double length, double centreX);
BarPolygon verticalSegment(double centreX, double centreY, double thickness, double length);

// Where the digits of a text go in a rectangle: n = max(minDigits, digit
// count) cells, right-aligned, shrunk together when they do not fit.
struct SevenSegmentLayout {
    // One character of the text in its cell.
    struct Character {
        double x = 0;  // left edge of its cell
        SegmentSet lit{};
        bool point = false;  // a "." follows it
    };

    Rect rect;
    double digitWidth = 0;
    double gap = 0;
    double thickness = 0;               // of every bar
    double pointSize = 0;               // side of a decimal point
    std::vector<double> cells;          // left edges of all n cells
    std::vector<Character> characters;  // the text's digits, right-aligned in the cells
    std::vector<double> loosePoints;    // left edges of points that follow no digit

    // The polygon of bar `segment` (0 = a … 6 = g) of the cell at `cellX`.
    BarPolygon bar(double cellX, int segment) const;
    // The decimal point of the cell at `cellX`.
    Rect pointOf(double cellX) const;
    // A point whose left edge is at `x`.
    Rect pointAt(double x) const;
};

SevenSegmentLayout sevenSegmentLayout(std::string_view text, const Rect& rect, int minDigits);

// Draws the text right-aligned in the rectangle: the ghost "8." of every
// cell first (when showGhost and a ghost colour are given), then the lit
// bars and points.
void drawSevenSegment(DrawTarget& canvas, std::string_view text, const Rect& rect, Color lit,
                      std::optional<Color> ghost, bool showGhost, int minDigits);
