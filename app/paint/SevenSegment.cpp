/*
 * Turns a text of digits, minus signs, spaces and decimal points into seven-segment geometry and
 * draws it. sevenSegmentLayout decodes the UTF-8 text, sizes n cells to fit the rectangle, and
 * gives each character a cell and its lit bars from the table. bar, pointOf and pointAt then turn
 * a cell's left edge into bar polygons and point squares. drawSevenSegment paints the ghosts of
 * every cell first, then the lit bars, then the points that follow no digit.
 */
#include "app/paint/SevenSegment.h"

#include "common/Utf.h"

#include <algorithm>

namespace {

// The corner radius of a decimal point, as a share of its side.
constexpr double pointRadiusShare = 0.15;
constexpr SegmentSet allBars{true, true, true, true, true, true, true};

// Each letter a…g sets index letter − 'a', so "bc" lights indices 1 and 2, the two right bars of a
// 1.
SegmentSet bars(std::string_view letters) {
    SegmentSet set{};
    for (char letter : letters) set[static_cast<std::size_t>(letter - 'a')] = true;
    return set;
}

std::vector<char32_t> scalars(std::string_view text) {
    std::vector<char32_t> out;
    // The loop moves on only because Utf::nextScalar advances at past each scalar it decodes.
    for (std::size_t at = 0; at < text.size();) out.push_back(Utf::nextScalar(text, at));
    return out;
}

}  // namespace

const std::unordered_map<char32_t, SegmentSet>& sevenSegmentTable() {
    static const std::unordered_map<char32_t, SegmentSet> table{
        {U'0', bars("abcdef")},  {U'1', bars("bc")},     {U'2', bars("abdeg")},  {U'3', bars("abcdg")},
        {U'4', bars("bcfg")},    {U'5', bars("acdfg")},  {U'6', bars("acdefg")}, {U'7', bars("abc")},
        {U'8', bars("abcdefg")}, {U'9', bars("abcdfg")}, {U'-', bars("g")},      {U' ', bars("")},
    };
    return table;
}

SegmentSet sevenSegmentsFor(char32_t character) {
    const auto& table = sevenSegmentTable();
    const auto found = table.find(character);
    return found == table.end() ? SegmentSet{} : found->second;
}

BarPolygon horizontalSegment(double centreY, double thickness, double length, double centreX) {
    const double halfL = length / 2;
    const double halfT = thickness / 2;
    // The six points run round the outline from the left tip, so each end comes to a point halfT
    // long. With length 10 and thickness 2 centred at (0, 0), the tips lie at x = ±5 and the long
    // sides run from x = −4 to 4 at y = ±1.
    return {{{centreX - halfL, centreY},
             {centreX - halfL + halfT, centreY - halfT},
             {centreX + halfL - halfT, centreY - halfT},
             {centreX + halfL, centreY},
             {centreX + halfL - halfT, centreY + halfT},
             {centreX - halfL + halfT, centreY + halfT}}};
}

BarPolygon verticalSegment(double centreX, double centreY, double thickness, double length) {
    const double halfL = length / 2;
    const double halfT = thickness / 2;
    return {{{centreX, centreY - halfL},
             {centreX + halfT, centreY - halfL + halfT},
             {centreX + halfT, centreY + halfL - halfT},
             {centreX, centreY + halfL},
             {centreX - halfT, centreY + halfL - halfT},
             {centreX - halfT, centreY - halfL + halfT}}};
}

BarPolygon SevenSegmentLayout::bar(double cellX, int segment) const {
    const double k = thickness;
    const double h = rect.h;
    // Bar centres sit 0.6 thickness in from the cell's edges, and across and down are cut by 0.2
    // and 0.7 thickness so the tips of meeting bars stay apart. For example, the upper-left bar's
    // top tip lies at (xLeft, yTop + 0.35k), left of the top bar's tip at xLeft + 0.1k.
    const double yTop = rect.y + 0.6 * k;
    const double yMid = rect.y + 0.5 * h;
    const double yBot = rect.y + h - 0.6 * k;
    const double xLeft = cellX + 0.6 * k;
    const double xRight = cellX + digitWidth - 0.6 * k;
    const double across = (xRight - xLeft) - 0.2 * k;
    const double down = (yMid - yTop) - 0.7 * k;
    const double centreX = cellX + 0.5 * digitWidth;
    const double upperY = (yTop + yMid) / 2;
    const double lowerY = (yMid + yBot) / 2;
    // Segments follow SegmentSet's a…g order; 6, and any other index, gives the middle bar g.
    switch (segment) {
        case 0:
            return horizontalSegment(yTop, k, across, centreX);
        case 1:
            return verticalSegment(xRight, upperY, k, down);
        case 2:
            return verticalSegment(xRight, lowerY, k, down);
        case 3:
            return horizontalSegment(yBot, k, across, centreX);
        case 4:
            return verticalSegment(xLeft, lowerY, k, down);
        case 5:
            return verticalSegment(xLeft, upperY, k, down);
        default:
            return horizontalSegment(yMid, k, across, centreX);
    }
}

Rect SevenSegmentLayout::pointOf(double cellX) const {
    // The point sits right of the digit, 0.1 gap into the gap before the next cell.
    return pointAt(cellX + digitWidth + 0.1 * gap);
}

Rect SevenSegmentLayout::pointAt(double x) const {
    // The point square is aligned to the bottom of the rectangle.
    return {x, rect.y + rect.h - pointSize, pointSize, pointSize};
}

SevenSegmentLayout sevenSegmentLayout(std::string_view text, const Rect& rect, int minDigits) {
    const auto characters = scalars(text);
    // Every character but '.' takes a cell, including spaces, minus signs and characters missing
    // from the table.
    const int digits = static_cast<int>(
        std::count_if(characters.begin(), characters.end(), [](char32_t c) { return c != U'.'; }));
    const int n = std::max(minDigits, digits);

    SevenSegmentLayout layout;
    layout.rect = rect;
    // Unshrunk, a cell is half as wide as it is tall, with a gap of 0.24 of that width. For
    // example, height 100, width 150 and n = 4 need 4 × 50 + 3 × 12 = 236, so both shrink by
    // 150/236, to about 31.8 and 7.6, and fill the width exactly.
    double dw = 0.5 * rect.h;
    double g = 0.24 * dw;
    const double needed = n * dw + (n - 1) * g;
    if (needed > 0 && rect.w < needed) {
        dw *= rect.w / needed;
        g *= rect.w / needed;
    }
    const double leftover = rect.w - (n * dw + (n - 1) * g);
    // A positive leftover goes to the left, which right-aligns the cells.
    const double start = leftover >= 0 ? rect.x + leftover : rect.x;
    layout.digitWidth = dw;
    layout.gap = g;
    layout.thickness = std::min(0.2 * dw, 0.13 * rect.h);
    layout.pointSize = std::min(1.1 * g, 1.3 * layout.thickness);

    const double pitch = dw + g;
    for (int i = 0; i < n; ++i) layout.cells.push_back(start + i * pitch);

    // The text fills the rightmost cells: with minDigits 4, the two digits of "1.5" start at the
    // third cell.
    double x = start + (n - digits) * pitch;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] == U'.') {
            // A '.' that follows no digit (a leading one, or a second in a row) becomes a loose
            // point 0.9 gap left of the next cell, inside the gap before it.
            layout.loosePoints.push_back(x - 0.9 * g);
            continue;
        }
        SevenSegmentLayout::Character cell{x, sevenSegmentsFor(characters[i]), false};
        // A '.' right after a digit becomes that cell's point and is consumed here, so it takes no
        // cell.
        if (i + 1 < characters.size() && characters[i + 1] == U'.') {
            cell.point = true;
            ++i;
        }
        layout.characters.push_back(cell);
        x += pitch;
    }
    return layout;
}

void drawSevenSegment(DrawTarget& canvas, std::string_view text, const Rect& rect, Color lit,
                      std::optional<Color> ghost, bool showGhost, int minDigits) {
    const auto layout = sevenSegmentLayout(text, rect, minDigits);
    const double pointRadius = pointRadiusShare * layout.pointSize;

    const auto drawCell = [&](double cellX, const SegmentSet& bars, bool point, Color color) {
        for (int segment = 0; segment < 7; ++segment) {
            if (!bars[static_cast<std::size_t>(segment)]) continue;
            const auto polygon = layout.bar(cellX, segment);
            canvas.fillPolygon(polygon, color);
        }
        if (point) canvas.fillRoundedRect(layout.pointOf(cellX), pointRadius, color);
    };

    // Ghosts go first so the lit bars paint over them. They fill all n cells, with every bar and
    // the point.
    if (showGhost && ghost)
        for (double cellX : layout.cells) drawCell(cellX, allBars, true, *ghost);
    for (const auto& character : layout.characters)
        drawCell(character.x, character.lit, character.point, lit);
    // Loose points are drawn last, in the lit colour.
    for (double x : layout.loosePoints) canvas.fillRoundedRect(layout.pointAt(x), pointRadius, lit);
}
