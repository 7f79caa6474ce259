#pragma once

#include "core/ui/HAlign.h"
#include "core/ui/Rect.h"
#include "core/ui/TextMeasurer.h"

#include <string_view>

// Where the canvas can put ink for a text drawn into `rect`, in the caller's
// units, from the text's measured lines. GDI+ starts a line at every line
// break, on one line too, and Wine draws every line of a wrapped text even
// where it runs past its rectangle; a line that does not wrap may run past
// the rectangle on either side, as its alignments place it.
Rect textInk(std::string_view text, const Rect& rect, double size, bool bold, HAlign hAlign, HAlign vAlign,
             std::string_view fontFamily, bool noWrap, TextMeasurer& measurer);
