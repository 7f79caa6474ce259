/*
 * Gives the default span measurement in terms of measureText, skipping the call when the part
 * starts the text or is empty.
 */
#include "core/ui/TextMeasurer.h"

#include "common/Trap.h"

TextMeasurer::Span TextMeasurer::measureSpan(std::string_view text, std::size_t begin, std::size_t end,
                                             double size, bool bold, std::string_view fontFamily) {
    ZVR_REQUIRE(begin <= end && end <= text.size(), "TextMeasurer::measureSpan: the part lies outside the text");
    const double x = begin == 0 ? 0 : measureText(text.substr(0, begin), size, bold, fontFamily);
    const double width = begin == end ? 0 : measureText(text.substr(begin, end - begin), size, bold, fontFamily);
    return {x, width};
}
