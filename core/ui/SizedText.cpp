#include "core/ui/SizedText.h"

#include "common/Trap.h"
#include "core/ui/EllipsisText.h"

#include <algorithm>

SizedText SizedText::fit(std::string_view text, double width, double start, double smallest, double step, bool bold,
                         std::string_view fontFamily, TextMeasurer& measurer) {
    ZVR_REQUIRE(step > 0, "SizedText::fit: the size must step down by more than 0");
    double size = std::max(start, smallest);
    while (measurer.measureText(text, size, bold, fontFamily) > width) {
        if (size <= smallest) return {EllipsisText::fitted(text, width, smallest, bold, fontFamily, measurer), smallest};
        size = std::max(smallest, size - step);
    }
    return {std::string(text), size};
}
