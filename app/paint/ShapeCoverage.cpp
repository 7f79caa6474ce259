#include "app/paint/ShapeCoverage.h"

#include <algorithm>
#include <cmath>

namespace {

// Anti-aliasing reaches a pixel past the geometry, and a renderer that puts
// pixel centres on whole coordinates shifts every pixel by half of one.
constexpr double edgeMargin = 1.5;

// Whether the part of `area` within `reach` of a corner of `rect` lies within
// `distance` of the centre of that corner's arc, `radius` in from the corner,
// for all four corners. A part is a rectangle, so its corners farthest from
// the centre decide.
bool cornersWithin(const Rect& rect, double radius, double reach, double distance, const Rect& area) {
    struct Corner {
        double x0, y0, x1, y1;  // the corner's square
        double cx, cy;          // the arc's centre
    };
    const Corner corners[] = {
        {rect.x, rect.y, rect.x + reach, rect.y + reach, rect.x + radius, rect.y + radius},
        {rect.maxX() - reach, rect.y, rect.maxX(), rect.y + reach, rect.maxX() - radius, rect.y + radius},
        {rect.x, rect.maxY() - reach, rect.x + reach, rect.maxY(), rect.x + radius, rect.maxY() - radius},
        {rect.maxX() - reach, rect.maxY() - reach, rect.maxX(), rect.maxY(), rect.maxX() - radius,
         rect.maxY() - radius},
    };
    for (const Corner& c : corners) {
        const Rect part = Rect{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0}.intersection(area);
        if (part.isEmpty()) continue;
        if (distance <= 0) return false;
        const double dx = std::max(std::abs(part.x - c.cx), std::abs(part.maxX() - c.cx));
        const double dy = std::max(std::abs(part.y - c.cy), std::abs(part.maxY() - c.cy));
        if (dx * dx + dy * dy > distance * distance) return false;
    }
    return true;
}

// Corners wider than half the shape make arcs that cross: no simple shape.
bool plain(const RoundedShape& shape) { return 2 * shape.radius <= std::min(shape.rect.w, shape.rect.h); }

}  // namespace

Rect outlineExtent(const RoundedShape& shape) {
    const double diameter = 2 * std::abs(shape.radius);
    const double dx = std::max(0.0, diameter - shape.rect.w), dy = std::max(0.0, diameter - shape.rect.h);
    return shape.rect.inset(-dx, -dy);
}

bool fillCovers(const RoundedShape& shape, const Rect& area) {
    if (area.isEmpty() || !plain(shape)) return false;
    if (!shape.rect.inset(edgeMargin, edgeMargin).encloses(area)) return false;
    const double radius = std::max(0.0, shape.radius);
    return radius == 0 || cornersWithin(shape.rect, radius, radius + edgeMargin, radius - edgeMargin, area);
}

bool strokeMisses(const RoundedShape& shape, double width, const Rect& area) {
    if (area.isEmpty()) return true;
    const double reach = std::max(0.0, width) / 2 + edgeMargin;
    // Outside the stroke altogether.
    const Rect outer = outlineExtent(shape).inset(-reach, -reach);
    if (!outer.overlaps(area)) return true;
    // Inside the hole the stroke leaves.
    if (!plain(shape) || !shape.rect.inset(reach, reach).encloses(area)) return false;
    const double radius = std::max(0.0, shape.radius);
    return radius == 0 || cornersWithin(shape.rect, radius, radius + reach, radius - reach, area);
}
