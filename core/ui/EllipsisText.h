#pragma once

#include <string>
#include <string_view>

#include "core/ui/TextMeasurer.h"

// Shortening a text to a width: its last characters give way to "…". It
// counts in user-perceived characters, so an accent, a flag or a joined
// emoji never loses half of itself.
namespace EllipsisText {

inline constexpr std::string_view ellipsis = "\u2026";

// `text` itself when it measures at most `width`; otherwise the longest
// leading part (dropping one character after another from the end, measuring
// each time) that fits with "…" appended, or "…" alone when no character
// is left.
std::string fitted(std::string_view text, double width, double size, bool bold, std::string_view fontFamily,
                   TextMeasurer& measurer);

}  // namespace EllipsisText
