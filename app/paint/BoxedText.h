#pragma once

#include "app/paint/DrawTarget.h"

#include <string_view>

// A text on one line that ends inside its box whatever it holds: a text too
// wide for the box loses its last characters to "…", by the rule the status
// bar's fields are cut by (EllipsisText). The width is the one the target
// measures, so a text that the target draws in runs of several faces
// (TextRunLine) is cut by the runs' own widths. A text that fits is drawn as
// it is. For a title or a name the user chose: a no-wrap text is drawn
// without a clip and would otherwise run over whatever lies beyond its box.
void drawBoxedText(DrawTarget& canvas, std::string_view text, const Rect& box, double size, Color color, bool bold,
                   HAlign hAlign, HAlign vAlign, std::string_view fontFamily);
