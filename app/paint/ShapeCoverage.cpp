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
        const double x0 = std::max(c.x0, area.x), x1 = std::min(c.x1, area.maxX());
        const double y0 = std::max(c.y0, area.y), y1 = std::min(c.y1, area.maxY());
        if (x1 <= x0 || y1 <= y0) continue;
        if (distance <= 0) return false;
        const double dx = std::max(std::abs(x0 - c.cx), std::abs(x1 - c.cx));
        const double dy = std::max(std::abs(y0 - c.cy), std::abs(y1 - c.cy));
        if (dx * dx + dy * dy > distance * distance) return false;
    }
    return true;
}

// Corners wider than half the shape make arcs that cross: no simple shape.
bool plain(const RoundedShape& shape) { return 2 * shape.radius <= std::min(shape.rect.w, shape.rect.h); }

}  // namespace

bool fillCovers(const RoundedShape& shape, const Rect& area) {
    if (area.w <= 0 || area.h <= 0 || !plain(shape)) return false;
    if (!shape.rect.inset(edgeMargin, edgeMargin).encloses(area)) return false;
    const double radius = std::max(0.0, shape.radius);
    return radius == 0 || cornersWithin(shape.rect, radius, radius + edgeMargin, radius - edgeMargin, area);
}

bool strokeMisses(const RoundedShape& shape, double width, const Rect& area) {
    if (area.w <= 0 || area.h <= 0) return true;
    const double reach = std::max(0.0, width) / 2 + edgeMargin;
    // Outside the stroke altogether.
    const Rect outer = shape.rect.inset(-reach, -reach);
    if (area.maxX() <= outer.x || area.x >= outer.maxX() || area.maxY() <= outer.y || area.y >= outer.maxY())
        return true;
    // Inside the hole the stroke leaves.
    if (!plain(shape) || !shape.rect.inset(reach, reach).encloses(area)) return false;
    const double radius = std::max(0.0, shape.radius);
    return radius == 0 || cornersWithin(shape.rect, radius, radius + reach, radius - reach, area);
}
