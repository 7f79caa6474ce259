#pragma once

#include "core/paths/VectorPath.h"
#include "core/ui/Rect.h"

#include <optional>
#include <span>

// The smallest rectangle around a path's end and control points, which holds
// every figure the path fills (a cubic curve stays inside the hull of its
// control points). Nothing for a path without points.
std::optional<Rect> pathHull(std::span<const VectorPath::Segment> segments);
