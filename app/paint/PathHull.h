#pragma once

#include "core/paths/VectorPath.h"
#include "core/ui/Rect.h"

#include <optional>
#include <span>
#include <variant>

// Calls `visit` with every end and control point of the path, in order.
template <typename Visit>
void forEachPathPoint(std::span<const VectorPath::Segment> segments, Visit&& visit) {
    for (const auto& segment : segments) {
        if (const auto* move = std::get_if<VectorPath::Move>(&segment)) visit(move->to);
        if (const auto* line = std::get_if<VectorPath::Line>(&segment)) visit(line->to);
        if (const auto* cubic = std::get_if<VectorPath::Cubic>(&segment)) {
            visit(cubic->c1);
            visit(cubic->c2);
            visit(cubic->to);
        }
    }
}

// The smallest rectangle around a path's end and control points, which holds
// every figure the path fills (a cubic curve stays inside the hull of its
// control points). Nothing for a path without points.
std::optional<Rect> pathHull(std::span<const VectorPath::Segment> segments);

// The smallest rectangle around the points; nothing without points.
std::optional<Rect> pointHull(std::span<const VectorPath::Point> points);
