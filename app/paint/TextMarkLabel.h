#pragma once

#include "app/paint/DrawTarget.h"
#include "core/chart/ChartAnnotation.h"
#include "core/chart/ChartAnnotationHit.h"
#include "core/ui/Color.h"
#include "core/ui/Rect.h"
#include "core/ui/TextMeasurer.h"

#include <string>
#include <string_view>

// How a text mark's label is sized and drawn, the same for the record
// window's chart, its hit tests and layout dump, and the printed report.

// The font size of a text mark: its width when above 0, else 14.
double textMarkFontSize(const ChartAnnotation& mark);

// What a text mark shows: its text, or the placeholder text when it has none.
std::string textMarkShownText(const ChartAnnotation& mark);

// The family a text mark's text is measured and drawn in: the UI font, but
// for a text that holds CJK characters the family the Chinese language file
// names (the UI font while no such file is loaded), which holds Latin and
// CJK glyphs alike. The Latin UI font has no CJK glyphs: the system
// would draw them from a fallback font that the measure does not know.
std::string textMarkFont(std::string_view text);

// The (width, height) of a text mark's box: the shown text measured at the
// mark's font size in its font (textMarkFont), not bold, times the stretch (at least
// 0.01), plus 10; the height is 1.6 × the font size. The measurer is the
// window's or page's canvas; none measures by the canvas's own estimate.
ChartAnnotationHit::TextSize textMarkSize(const ChartAnnotation& mark, TextMeasurer* measurer = nullptr);

// Draws the text centred in a box of width box.w / stretch centred on the
// mark's box, in the text's font (textMarkFont), not bold, without wrapping. The caller runs it
// inside withScale(stretch, 1) about the box centre, so that the text fills
// the box stretched. A stretch below 0.01 counts as 0.01, as in textMarkSize.
void drawTextMarkLabel(DrawTarget& canvas, std::string_view text, const Rect& box, double stretch, double size,
                       Color colour);
