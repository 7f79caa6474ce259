#pragma once

#include "core/ui/Rect.h"

// What a rectangle with rounded corners, filled or stroked, does to a
// whole-pixel area of the device: fill it whole, or leave it alone. Both
// answers are safe ones: they allow for anti-aliasing and for the renderer
// placing pixel centres on whole coordinates, so a yes holds on any canvas.
struct RoundedShape {
    Rect rect;          // device pixels
    double radius = 0;  // device pixels; 0 for square corners
};

// Where the outline runs: the rectangle, or past it where corners wider
// than half a side make arcs that reach beyond it.
Rect outlineExtent(const RoundedShape& shape);

// Every pixel of `area` lies so deep inside `shape` that a fill covers it
// wholly: with an opaque colour, the fill alone decides those pixels.
bool fillCovers(const RoundedShape& shape, const Rect& area);

// No pixel of `area` lies near enough to the outline of `shape` for a stroke
// `width` wide along it to reach it: the stroke leaves the area as it was.
bool strokeMisses(const RoundedShape& shape, double width, const Rect& area);
