/*
 * Fits labels by stepping the font size down against measured widths and, at the smallest size,
 * shortening them with an ellipsis. fitAll runs fit once to find a common size, then again to fit
 * each text at that size.
 */
#include "core/ui/SizedText.h"

#include "common/Trap.h"
#include "core/ui/EllipsisText.h"

#include <algorithm>

SizedText SizedText::fit(std::string_view text, double width, double start, double smallest, double step, bool bold,
                         std::string_view fontFamily, TextMeasurer& measurer) {
    ZVR_REQUIRE(step > 0, "SizedText::fit: the size must step down by more than 0");
    double size = std::max(start, smallest);
    while (measurer.measureText(text, size, bold, fontFamily) > width) {
        // This is checked before stepping, so the smallest size is measured before shortening.
        // With start 14, smallest 10 and step 3, the sizes tried are 14, 11 and 10.
        if (size <= smallest) return {EllipsisText::fitted(text, width, smallest, bold, fontFamily, measurer), smallest};
        size = std::max(smallest, size - step);
    }
    return {std::string(text), size};
}

std::vector<SizedText> SizedText::fitAll(std::span<const Fitting> texts, double start, double smallest, double step,
                                         bool bold, std::string_view fontFamily, TextMeasurer& measurer) {
    double size = std::max(start, smallest);
    for (const Fitting& t : texts) size = std::min(size, fit(t.text, t.width, start, smallest, step, bold, fontFamily, measurer).size);
    std::vector<SizedText> fitted;
    fitted.reserve(texts.size());
    for (const Fitting& t : texts) fitted.push_back(fit(t.text, t.width, size, smallest, step, bold, fontFamily, measurer));
    return fitted;
}
