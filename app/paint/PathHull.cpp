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
    for (const auto& segment : segments) {
        if (const auto* move = std::get_if<VectorPath::Move>(&segment)) put(move->to);
        if (const auto* line = std::get_if<VectorPath::Line>(&segment)) put(line->to);
        if (const auto* cubic = std::get_if<VectorPath::Cubic>(&segment)) {
            put(cubic->c1);
            put(cubic->c2);
            put(cubic->to);
        }
    }
    return hull;
}
