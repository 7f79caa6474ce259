#pragma once

#include "app/paint/DrawTarget.h"
#include "app/paint/Palette.h"

#include <string>

// One of the minimise, maximise and close buttons at the right of a title
// bar ("win:min", "win:max", "win:close"): a hover face and its glyph, the
// close cross in the alert colour.
void drawCaptionButton(DrawTarget& canvas, const std::string& id, const Rect& rect, bool hovered,
                       const Palette& palette);
