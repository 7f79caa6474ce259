#pragma once

#include "app/paint/Picture.h"
#include "core/ui/Rect.h"

#include <vector>

// The whole-pixel areas of a W × H picture where `after` can differ from
// `before`: the bounds of the drawing calls that the two do not share in the
// same order. A pixel outside them meets the same calls in the same order in
// both pictures, so it comes out the same. Nearby areas are merged, since
// each area drawn costs a walk over the picture; a change that reaches most
// of the picture gives the whole picture as one area. Empty when nothing
// changed.
std::vector<Rect> changedAreas(const Picture& before, const Picture& after);
