#include "app/paint/TextMarkLabel.h"

#include "common/Utf.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <algorithm>

namespace {

constexpr double defaultFontSize = 14;
constexpr double smallestStretch = 0.01;
constexpr double boxPadding = 10;
constexpr double heightPerSize = 1.6;
// The language whose file names a family with Latin and CJK glyphs alike.
constexpr std::string_view cjkLanguage = "zh-Hant";

// Han, kana, hangul, bopomofo and their punctuation, ideographic space and
// full-width forms included: what a Latin font lacks and a CJK one holds.
bool isCJK(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool holdsCJK(std::string_view text) {
    for (std::size_t at = 0; at < text.size();)
        if (isCJK(Utf::nextScalar(text, at))) return true;
    return false;
}

// A stretch of 0 (or a NaN one, from a damaged file) would make the label's
// layout box infinitely wide.
double usableStretch(double stretch) { return stretch >= smallestStretch ? stretch : smallestStretch; }

}  // namespace

double textMarkFontSize(const ChartAnnotation& mark) { return mark.width > 0 ? mark.width : defaultFontSize; }

std::string textMarkFont(std::string_view text) {
    if (holdsCJK(text))
        if (std::optional<std::string> family = L10n::shared().fontOf(cjkLanguage)) return *std::move(family);
    return L10n::font();
}

std::string textMarkShownText(const ChartAnnotation& mark) {
    if (mark.text && !mark.text->empty()) return *mark.text;
    return L10n::tr(StringKey::markTextPlaceholder);
}

ChartAnnotationHit::TextSize textMarkSize(const ChartAnnotation& mark, TextMeasurer* measurer) {
    EstimatedTextMeasurer estimate;
    TextMeasurer& measure = measurer ? *measurer : estimate;
    const double size = textMarkFontSize(mark);
    const std::string shown = textMarkShownText(mark);
    const double measured = measure.measureText(shown, size, false, textMarkFont(shown));
    return {usableStretch(mark.stretch) * measured + boxPadding, heightPerSize * size};
}

void drawTextMarkLabel(DrawTarget& canvas, std::string_view text, const Rect& box, double stretch, double size,
                       Color colour) {
    const double layoutWidth = box.w / usableStretch(stretch);
    canvas.drawText(text, {box.midX() - layoutWidth / 2, box.y, layoutWidth, box.h}, size, colour, false,
                    HAlign::center, HAlign::center, textMarkFont(text), true);
}
