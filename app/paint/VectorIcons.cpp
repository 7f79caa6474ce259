/*
 * Draws a fixed set of toolbar icons by name as vector shapes. drawIcon looks the name up in the
 * icons table and runs its draw function with a Pen. The Pen maps coordinates given in units about
 * the box centre, one unit being 0.26 of the box height, onto the canvas. Stroke widths, dot sides
 * and corner radii passed straight to the canvas stay in pixels, so strokes keep their thickness
 * as the box grows. iconNames lists the same names in table order, and a name not in the table
 * draws nothing.
 */
#include "app/paint/VectorIcons.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Point = DrawTarget::Point;

constexpr std::string_view iconFont = "Segoe UI";

// One icon being drawn: points are given in units from the box centre.
struct Pen {
    DrawTarget& canvas;
    Rect box;
    double cx;
    double cy;
    // One unit in pixels: a box 20 high gives u = 5.2, so the point (1, −0.75) lands at (cx + 5.2,
    // cy − 3.9).
    double u;
    Color color;

    Pen(DrawTarget& canvas, const Rect& box, Color color)
        : canvas(canvas), box(box), cx(box.midX()), cy(box.midY()), u(0.26 * box.h), color(color) {}

    Point at(double dx, double dy) const { return {cx + dx * u, cy + dy * u}; }
    Rect rect(double left, double top, double width, double height) const {
        return {cx + left * u, cy + top * u, width * u, height * u};
    }

    // Endpoints are in units and are mapped through at; the width is passed on unscaled, in
    // pixels.
    void line(Point a, Point b, double width) const {
        const Point p = at(a.x, a.y);
        const Point q = at(b.x, b.y);
        canvas.drawLine(p.x, p.y, q.x, q.y, color, width);
    }
    // Copies the list into a vector so that both overloads share one mapping.
    void polyline(std::initializer_list<Point> points, double width) const {
        polyline(std::vector<Point>(points), width);
    }
    void polyline(const std::vector<Point>& points, double width) const {
        std::vector<Point> placed;
        for (const auto& p : points) placed.push_back(at(p.x, p.y));
        canvas.polyline(placed, color, width, DashStyle::solid);
    }
    void polygon(std::initializer_list<Point> points) const {
        std::vector<Point> placed;
        for (const auto& p : points) placed.push_back(at(p.x, p.y));
        canvas.fillPolygon(placed, color);
    }
    void fill(double left, double top, double width, double height) const {
        canvas.fillRect(rect(left, top, width, height), color);
    }
    // A small square of fixed pixel size centred on a point.
    void dot(Point centre, double side) const {
        const Point p = at(centre.x, centre.y);
        // Unlike the centre, the side is not multiplied by u.
        canvas.fillRect({p.x - side / 2, p.y - side / 2, side, side}, color);
    }
    void outline(double left, double top, double width, double height, double pen) const {
        canvas.strokeRect(rect(left, top, width, height), color, pen);
    }
    void circle(Point centre, double r, double pen) const {
        // A rounded rectangle whose corner radius, r × u in pixels, is half its side draws a full
        // ring of radius r units.
        canvas.strokeRoundedRect(rect(centre.x - r, centre.y - r, 2 * r, 2 * r), r * u, color, pen);
    }
    void ellipse(double left, double top, double width, double height) const {
        canvas.fillEllipse(rect(left, top, width, height), color);
    }
    void text(std::string_view text, const Rect& where, double size) const {
        // Bold, centred both ways, without wrapping; `where` and `size` are already in pixels, not
        // units.
        canvas.drawText(text, where, size, color, true, HAlign::center, HAlign::center, iconFont, true);
    }
};

void drawOpen(const Pen& pen) {
    // The path ends where it starts, closing the folder's outline; the step from −0.45 up to −0.75
    // forms the tab.
    pen.polyline({{-1, 0.75}, {-1, -0.45}, {-0.16, -0.45}, {0.12, -0.75}, {1, -0.75}, {1, 0.75}, {-1, 0.75}},
                 1.4);
    pen.line({-1, -0.075}, {1, -0.075}, 1.2);
}

// The floppy disk, its square's left edge at `left`.
void drawDisk(const Pen& pen, double left) {
    const double side = 1.8;
    // The corner radius 2 is in pixels, unlike the side of 1.8 units.
    pen.canvas.strokeRoundedRect(pen.rect(left, -0.9, side, side), 2, pen.color, 1.4);
    // The shutter and label offsets are fractions of the 1.8 side. The shutter starts 0.28 of it
    // in, is 0.44 wide and 0.32 high. The label starts 0.2 in and 0.48 down, and is 0.6 wide and
    // 0.46 high.
    pen.fill(left + 0.504, -0.9, 0.792, 0.576);
    pen.outline(left + 0.36, -0.036, 1.08, 0.828, 1.1);
}

void drawSave(const Pen& pen) {
    drawDisk(pen, -0.9);
}

void drawSaveAs(const Pen& pen) {
    // The disk shifts 0.45 left to leave room for the arrow. x1 is the disk's right edge at −1.35
    // + 1.8 = 0.45, plus a 0.25 gap, giving 0.7.
    drawDisk(pen, -0.9 - 0.45);
    const double x1 = -0.45 + 0.9 + 0.25;
    pen.line({x1, 0.4}, {x1 + 0.7, 0.4}, 1.3);
    // The head's tip stands 0.35 past the shaft's end at x1 + 0.7, its base on the shaft's last
    // 0.15.
    pen.polygon({{x1 + 1.05, 0.4}, {x1 + 0.55, 0.05}, {x1 + 0.55, 0.75}});
}

void drawCsv(const Pen& pen) {
    pen.polyline({{-0.8, -1.2}, {0.25, -1.2}, {0.8, -0.65}, {0.8, 0.7}, {-0.8, 0.7}, {-0.8, -1.2}}, 1.3);
    pen.polyline({{0.25, -1.2}, {0.25, -0.65}, {0.8, -0.65}}, 1.1);
    // The label sits under the page, 0.75 units below the centre and 1.2 units high. Its rectangle
    // is widened by 4 pixels on each side so the unwrapped text is not pinched by the box width.
    pen.text("CSV", {pen.box.x - 4, pen.cy + 0.75 * pen.u, pen.box.w + 8, 1.2 * pen.u}, 0.9 * pen.u);
}

void drawPrint(const Pen& pen) {
    pen.outline(-0.75, -1.1, 1.5, 0.75, 1.2);
    pen.canvas.strokeRoundedRect(pen.rect(-1.15, -0.35, 2.3, 1), 2, pen.color, 1.4);
    pen.fill(0.6, -0.07, 0.25, 0.2);
    pen.polyline({{-0.75, 0.27}, {-0.75, 1.32}, {0.75, 1.32}, {0.75, 0.27}}, 1.2);
    pen.line({-0.45, 0.77}, {0.45, 0.77}, 1.0);
    pen.line({-0.45, 1.07}, {0.25, 1.07}, 1.0);
}

void drawPreview(const Pen& pen) {
    pen.outline(-1.1, -1.1, 1.5, 1.9, 1.3);
    pen.line({-0.8, -0.625}, {0.025, -0.625}, 1.0);
    pen.line({-0.8, -0.245}, {-0.425, -0.245}, 1.0);
    pen.line({-0.8, 0.135}, {-0.425, 0.135}, 1.0);
    const double r = 0.62;
    pen.circle({0.55, 0.25}, r, 1.4);
    // The handle runs at 45° from 0.7 r to 1.6 r along each axis; 0.7 √2 ≈ 0.99, so it starts
    // right at the ring.
    pen.line({0.55 + 0.7 * r, 0.25 + 0.7 * r}, {0.55 + 1.6 * r, 0.25 + 1.6 * r}, 1.8);
}

void drawDownload(const Pen& pen) {
    pen.line({0, -1}, {0, 0.35}, 1.6);
    // The head spans 0.1 to 0.85, covering the shaft's end at 0.35.
    pen.polygon({{-0.6, 0.1}, {0.6, 0.1}, {0, 0.85}});
    pen.polyline({{-1, 0.6}, {-1, 1.1}, {1, 1.1}, {1, 0.6}}, 1.4);
}

void drawRun(const Pen& pen) {
    pen.polygon({{-0.7, -1}, {1, 0}, {-0.7, 1}});
}

void drawPause(const Pen& pen) {
    pen.fill(-0.8, -1, 0.55, 2);
    pen.fill(0.25, -1, 0.55, 2);
}

void drawStop(const Pen& pen) {
    pen.fill(-0.85, -0.85, 1.7, 1.7);
}

void drawLens(const Pen& pen, bool plus) {
    const Point m{-0.2, -0.2};
    const double r = 0.78;
    pen.circle(m, r, 1.4);
    pen.line({m.x + 0.7 * r, m.y + 0.7 * r}, {m.x + 1.6 * r, m.y + 1.6 * r}, 1.7);
    pen.line({m.x - 0.45 * r, m.y}, {m.x + 0.45 * r, m.y}, 1.4);
    // Only zoom-in adds the vertical stroke; both variants share the ring, handle and bar.
    if (plus) pen.line({m.x, m.y - 0.45 * r}, {m.x, m.y + 0.45 * r}, 1.4);
}

void drawZoomIn(const Pen& pen) {
    drawLens(pen, true);
}
void drawZoomOut(const Pen& pen) {
    drawLens(pen, false);
}

void drawZoomReset(const Pen& pen) {
    pen.line({-1.15, -0.85}, {-1.15, 0.85}, 1.3);
    pen.line({1.15, -0.85}, {1.15, 0.85}, 1.3);
    pen.line({-0.9, 0}, {0.9, 0}, 1.3);
    pen.polygon({{-1.05, 0}, {-0.5, -0.45}, {-0.5, 0.45}});
    pen.polygon({{1.05, 0}, {0.5, -0.45}, {0.5, 0.45}});
}

void drawDelete(const Pen& pen) {
    pen.line({-0.992, -0.75}, {0.992, -0.75}, 1.4);
    pen.polyline({{-0.352, -1.17}, {-0.256, -1.37}, {0.256, -1.37}, {0.352, -1.17}}, 1.2);
    pen.polyline({{-0.736, -0.75}, {-0.576, 0.75}, {0.576, 0.75}, {0.736, -0.75}}, 1.4);
    pen.line({-0.3, -0.4}, {-0.26, 0.45}, 1.0);
    pen.line({0.3, -0.4}, {0.26, 0.45}, 1.0);
}

void drawSelectTool(const Pen& pen) {
    pen.polygon(
        {{-0.55, -1}, {-0.55, 0.85}, {-0.05, 0.35}, {0.35, 1.05}, {0.7, 0.8}, {0.3, 0.15}, {0.85, 0.05}});
}

void drawLineTool(const Pen& pen) {
    pen.line({-0.8, 0.8}, {0.8, -0.8}, 1.6);
    // The 4-pixel end dots stay the same size whatever the box.
    pen.dot({-0.8, 0.8}, 4);
    pen.dot({0.8, -0.8}, 4);
}

void drawBoxTool(const Pen& pen) {
    pen.outline(-0.9, -0.7, 1.8, 1.4, 1.5);
    pen.dot({-0.9, -0.7}, 4);
    pen.dot({0.9, 0.7}, 4);
}

void drawTextTool(const Pen& pen) {
    // The letter is half the box height, in pixels, and fills the whole box rather than a unit
    // rectangle.
    pen.text("T", pen.box, 0.5 * pen.box.h);
}

// An arc over the top with an arrowhead at its end; `side` −1 ends at the
// left (undo), +1 at the right (redo).
void drawTurnArrow(const Pen& pen, double side) {
    std::vector<Point> arc;
    // Seventeen points over half a turn: angle 0 gives x = −0.85 × side and angle π gives +0.85 ×
    // side. y rises from 0.25 to −0.6 at the top and back, so undo (side −1) ends at the left.
    for (int i = 0; i <= 16; ++i) {
        const double angle = i * std::numbers::pi / 16;
        arc.push_back({-side * 0.85 * std::cos(angle), 0.25 - 0.85 * std::sin(angle)});
    }
    pen.polyline(arc, 1.5);
    const Point p = arc.back();
    // The head points down from the arc's end: its tip 0.6 below, its base 0.05 above and 0.9
    // wide.
    pen.polygon({{p.x, p.y + 0.6}, {p.x - 0.45, p.y - 0.05}, {p.x + 0.45, p.y - 0.05}});
}

void drawUndo(const Pen& pen) {
    drawTurnArrow(pen, -1);
}
void drawRedo(const Pen& pen) {
    drawTurnArrow(pen, 1);
}

void drawExit(const Pen& pen) {
    // The frame is left open on its right side between −0.38 and 0.38, where the arrow passes out.
    pen.polyline({{0.05, -0.38}, {0.05, -0.95}, {-1.05, -0.95}, {-1.05, 0.95}, {0.05, 0.95}, {0.05, 0.38}},
                 1.4);
    pen.line({-0.445, 0}, {0.85, 0}, 1.5);
    pen.polygon({{1.25, 0}, {0.7, -0.45}, {0.7, 0.45}});
}

void drawLanguage(const Pen& pen) {
    const double k = 1.05;
    pen.circle({0, 0}, k, 1.3);
    // A rounded rectangle with a corner radius of half its width draws the meridian as an ellipse.
    pen.canvas.strokeRoundedRect(pen.rect(-0.45 * k, -k, 0.9 * k, 2 * k), 0.45 * k * pen.u, pen.color, 1.1);
    pen.line({-k, 0}, {k, 0}, 1.1);
    pen.line({-0.85 * k, -0.5 * k}, {0.85 * k, -0.5 * k}, 0.9);
    pen.line({-0.85 * k, 0.5 * k}, {0.85 * k, 0.5 * k}, 0.9);
}

void drawAbout(const Pen& pen) {
    const double k = 1.05;
    pen.circle({0, 0}, k, 1.3);
    pen.ellipse(-0.13, -0.62 * k, 0.26, 0.26);
    pen.line({0, -0.18 * k}, {0, 0.6 * k}, 1.6);
}

void drawHelp(const Pen& pen) {
    const double k = 1.05;
    pen.circle({0, 0}, k, 1.3);
    pen.text("?", pen.rect(-k, -k - 0.05, 2 * k, 2 * k), 1.45 * pen.u);
}

void drawVersion(const Pen& pen) {
    pen.polyline({{-1, 0}, {-0.35, -0.65}, {1, -0.65}, {1, 0.65}, {-0.35, 0.65}, {-1, 0}}, 1.3);
    pen.ellipse(-0.35 - 0.12, -0.12, 0.24, 0.24);
    pen.line({-0.04, 0}, {0.7, 0}, 1.1);
}

void drawRescan(const Pen& pen) {
    std::vector<Point> arc;
    for (int i = 0; i <= 24; ++i) {
        // Angles run from −60° to −60 + 24 × 12.5 = 240°, a 300° arc that leaves its gap at the
        // top, y growing downwards.
        const double angle = (-60 + i * 12.5) * std::numbers::pi / 180;
        arc.push_back({0.95 * std::cos(angle), 0.95 * std::sin(angle)});
    }
    pen.polyline(arc, 1.5);
    const Point p = arc.back();
    // t is the arc's tangent at 240° in the direction of travel and n its radius direction, so the
    // head points onward along the arc. Its tip lies 0.55 ahead, and its base is 0.84 wide across
    // the end.
    const Point t{0.866, -0.5};
    const Point n{0.5, 0.866};
    pen.polygon({{p.x + 0.55 * t.x, p.y + 0.55 * t.y},
                 {p.x + 0.42 * n.x, p.y + 0.42 * n.y},
                 {p.x - 0.42 * n.x, p.y - 0.42 * n.y}});
}

void drawInterval(const Pen& pen) {
    const double k = 0.95;
    pen.circle({0, 0}, k, 1.3);
    pen.line({0, 0}, {0, -0.6 * k}, 1.4);
    pen.line({0, 0}, {0.45 * k, 0.2 * k}, 1.4);
}

struct IconEntry {
    std::string_view name;
    void (*draw)(const Pen&);
};

// The declared size must equal the number of entries; drawIcon uses the first entry whose name
// matches.
constexpr std::array<IconEntry, 27> icons{{
    {"open", drawOpen},
    {"save", drawSave},
    {"saveAs", drawSaveAs},
    {"csv", drawCsv},
    {"print", drawPrint},
    {"preview", drawPreview},
    {"download", drawDownload},
    {"run", drawRun},
    {"pause", drawPause},
    {"stop", drawStop},
    {"zoomIn", drawZoomIn},
    {"zoomOut", drawZoomOut},
    {"zoomReset", drawZoomReset},
    {"delete", drawDelete},
    {"tool:select", drawSelectTool},
    {"tool:line", drawLineTool},
    {"tool:box", drawBoxTool},
    {"tool:text", drawTextTool},
    {"undo", drawUndo},
    {"redo", drawRedo},
    {"exit", drawExit},
    {"language", drawLanguage},
    {"about", drawAbout},
    {"help", drawHelp},
    {"version", drawVersion},
    {"rescan", drawRescan},
    {"interval", drawInterval},
}};

// Built at compile time from the table, so the list of names always matches the table in order and
// content.
constexpr auto names = [] {
    std::array<std::string_view, icons.size()> out{};
    for (std::size_t i = 0; i < icons.size(); ++i) out[i] = icons[i].name;
    return out;
}();

}  // namespace

std::span<const std::string_view> iconNames() {
    return names;
}

void drawIcon(DrawTarget& canvas, std::string_view name, const Rect& box, Color color) {
    // A linear search; a name that matches no entry returns without drawing anything.
    for (const auto& icon : icons)
        if (icon.name == name) {
            icon.draw(Pen(canvas, box, color));
            return;
        }
}
