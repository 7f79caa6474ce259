/*
 * Fits a label into one or two lines by trying sizes from start down to smallest. A first pass
 * breaks only at the first space; a second pass, run only when the first finds nothing, breaks at
 * any space. linesAt measures every candidate line at the size being tried. When neither pass
 * fits, the label falls back to one ellipsized line at the smallest size.
 */
#include "core/ui/WrappedText.h"

#include "common/Trap.h"
#include "core/ui/EllipsisText.h"

#include <algorithm>
#include <optional>

namespace {

// The text on one line, or on two broken at a space: with `anySpace` unset
// only at the first one, otherwise at the earliest one where both fit.
std::optional<std::vector<std::string>> linesAt(std::string_view text, double width, double height,
                                                double lineHeight, double size, bool anySpace, bool bold,
                                                std::string_view fontFamily, TextMeasurer& measurer) {
    const auto fits = [&](std::string_view line) {
        return measurer.measureText(line, size, bold, fontFamily) <= width;
    };
    if (fits(text)) return std::vector<std::string>{std::string(text)};
    // The two-line check runs only after one line fails. With lineHeight 1.2 and size 10, two
    // lines need 24, so a height of 20 rules them out.
    if (2 * lineHeight * size > height) return std::nullopt;
    for (std::size_t space = text.find(' '); space != std::string_view::npos; space = text.find(' ', space + 1)) {
        const std::string_view first = text.substr(0, space);
        const std::string_view second = text.substr(space + 1);
        // Rejects a break that leaves an empty side, as a leading or trailing space would.
        if (!first.empty() && !second.empty() && fits(first) && fits(second))
            return std::vector<std::string>{std::string(first), std::string(second)};
        // Without anySpace, only the first space is tried.
        if (!anySpace) break;
    }
    return std::nullopt;
}

}  // namespace

WrappedText WrappedText::fit(std::string_view text, double width, double height, double lineHeight, double start,
                             double smallest, double step, bool bold, std::string_view fontFamily,
                             TextMeasurer& measurer) {
    // With a step of 0 the size would never reach smallest, and the loop would not end.
    ZVR_REQUIRE(step > 0, "WrappedText::fit: the size must step down by more than 0");
    for (const bool anySpace : {false, true}) {
        // With start 12, smallest 8 and step 3, the sizes tried are 12, 9 and 8, and the loop then
        // breaks.
        for (double size = std::max(start, smallest);; size = std::max(smallest, size - step)) {
            if (auto lines = linesAt(text, width, height, lineHeight, size, anySpace, bold, fontFamily, measurer))
                return {std::move(*lines), size};
            if (size <= smallest) break;
        }
    }
    // The ellipsis line is measured at smallest, the size reported with it.
    return {{EllipsisText::fitted(text, width, smallest, bold, fontFamily, measurer)}, smallest};
}
