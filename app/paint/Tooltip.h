#pragma once

#include "app/paint/DrawTarget.h"

#include <string>

// A dark 26-pixel tooltip with the text centred, 8 px below the anchor (above
// it where it would reach the window's bottom 4 px), centred on the anchor
// and kept 6 px inside a window `w` wide and `h` high.
void drawTooltipNear(DrawTarget& canvas, const std::string& text, const Rect& anchor, double w, double h);
// Where that tooltip goes.
Rect tooltipRect(TextMeasurer& measurer, const std::string& text, const Rect& anchor, double w, double h);
