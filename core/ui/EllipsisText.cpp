#include "core/ui/EllipsisText.h"

#include "core/text/GraphemeClusters.h"

namespace EllipsisText {

std::string fitted(std::string_view text, double width, double size, bool bold, std::string_view fontFamily,
                   TextMeasurer& measurer) {
    if (measurer.measureText(text, size, bold, fontFamily) <= width) return std::string(text);
    const auto characters = GraphemeClusters::split(text);
    // Widths need not grow evenly with the text (kerning, ligatures), so the
    // search walks back one character at a time rather than bisecting.
    for (std::size_t kept = characters.size(); kept-- > 1;) {
        const auto& last = characters[kept - 1];
        std::string candidate(text.substr(0, static_cast<std::size_t>(last.data() + last.size() - text.data())));
        candidate += ellipsis;
        if (measurer.measureText(candidate, size, bold, fontFamily) <= width) return candidate;
    }
    return std::string(ellipsis);
}

}  // namespace EllipsisText
