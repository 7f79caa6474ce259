#include "app/paint/PathHull.h"

#include <algorithm>

std::optional<Rect> pathHull(std::span<const VectorPath::Segment> segments) {
    std::optional<Rect> hull;
    const auto put = [&](const VectorPath::Point& p) {
        if (!hull) {
            hull = Rect{p.x, p.y, 0, 0};
            return;
        }
        const double x0 = std::min(hull->x, p.x), y0 = std::min(hull->y, p.y);
        hull = Rect{x0, y0, std::max(hull->maxX(), p.x) - x0, std::max(hull->maxY(), p.y) - y0};
    };
    forEachPathPoint(segments, put);
    return hull;
}
