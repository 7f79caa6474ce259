/*
 * Gives the bounding rectangle of a path's points or of a point list. Empty input gives no
 * rectangle.
 */
#include "app/paint/PathHull.h"

namespace {

void put(std::optional<Rect>& hull, const VectorPath::Point& p) {
    // The first point starts a rectangle of zero size; each later point grows it to include that
    // point.
    hull = hull ? hull->including(p) : Rect{p.x, p.y, 0, 0};
}

}  // namespace

std::optional<Rect> pathHull(std::span<const VectorPath::Segment> segments) {
    std::optional<Rect> hull;
    forEachPathPoint(segments, [&](const VectorPath::Point& p) { put(hull, p); });
    return hull;
}

std::optional<Rect> pointHull(std::span<const VectorPath::Point> points) {
    std::optional<Rect> hull;
    for (const auto& p : points) put(hull, p);
    return hull;
}
