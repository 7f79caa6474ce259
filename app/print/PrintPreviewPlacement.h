#pragma once

#include "core/ui/Rect.h"

// Where the preview's window opens on the screen.
namespace PrintPreview {

// The preview's window rectangle (its default size) for a record window at
// `recordWindow` on a monitor whose work area is `workArea`, both in screen
// pixels: one title bar's height below and right of the record window's
// corner, so that the record window's title stays in view above it, and
// moved back left and up as far as it would pass the work area's right or
// bottom edge, though never past its left or top edge.
Rect openingPlace(const Rect& recordWindow, const Rect& workArea);

}  // namespace PrintPreview
