/*
 * Sizes and draws a text mark's label. The font size comes from the mark's width, and an empty
 * text falls back to a localized placeholder. The family is the one L10n names as holding the
 * text. textMarkSize and drawTextMarkLabel clamp the stretch through the same usableStretch, so
 * the box the hit tests measure matches the width the label is drawn into.
 */
#include "app/paint/TextMarkLabel.h"

#include "core/text/L10n.h"
#include "core/text/StringKey.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <algorithm>

namespace {

constexpr double defaultFontSize = 14;
constexpr double smallestStretch = 0.01;
constexpr double boxPadding = 10;
constexpr double heightPerSize = 1.6;
// A stretch of 0 (or a NaN one, from a damaged file) would make the label's
// layout box infinitely wide.
double usableStretch(double stretch) { return stretch >= smallestStretch ? stretch : smallestStretch; }

}  // namespace

double textMarkFontSize(const ChartAnnotation& mark) { return mark.width > 0 ? mark.width : defaultFontSize; }

std::string textMarkFont(std::string_view text) { return L10n::shared().fontHolding(text, L10n::font()); }

std::string textMarkShownText(const ChartAnnotation& mark) {
    // A text that is present but empty counts as missing and shows the placeholder too.
    if (mark.text && !mark.text->empty()) return *mark.text;
    return L10n::tr(StringKey::markTextPlaceholder);
}

ChartAnnotationHit::TextSize textMarkSize(const ChartAnnotation& mark, TextMeasurer* measurer) {
    EstimatedTextMeasurer estimate;
    TextMeasurer& measure = measurer ? *measurer : estimate;
    const double size = textMarkFontSize(mark);
    const std::string shown = textMarkShownText(mark);
    const double measured = measure.measureText(shown, size, false, textMarkFont(shown));
    // E.g. a stretch of 2, a measured width of 40 and size 14 give a box of 2 × 40 + 10 = 90 by
    // 1.6 × 14 = 22.4.
    return {usableStretch(mark.stretch) * measured + boxPadding, heightPerSize * size};
}

void drawTextMarkLabel(DrawTarget& canvas, std::string_view text, const Rect& box, double stretch, double size,
                       Color colour) {
    // Dividing by the stretch undoes the caller's horizontal scale: a 90-wide box at stretch 2
    // lays the text out in 45, which the scale widens back to 90.
    const double layoutWidth = box.w / usableStretch(stretch);
    canvas.drawText(text, {box.midX() - layoutWidth / 2, box.y, layoutWidth, box.h}, size, colour, false,
                    HAlign::center, HAlign::center, textMarkFont(text), true);
}
