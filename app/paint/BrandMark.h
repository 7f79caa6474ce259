#pragma once

#include "app/paint/DrawTarget.h"
#include "core/ui/TitleBar.h"

#include <span>
#include <string_view>
#include <vector>

// The NOVARK wordmark: filled vector outlines in a 127.15 × 26.95 design
// box, drawn in the title bars, on the about card and in the brand render.

inline constexpr double brandMarkBoxWidth = 127.15;
inline constexpr double brandMarkBoxHeight = 26.95;
inline constexpr double brandMarkAspect = brandMarkBoxWidth / brandMarkBoxHeight;
inline constexpr Color brandMarkColor{0xFFE60012u};
// Where the mark goes in the title bar of every window: 0.42 of the bar high
// with its top at 0.29 of it, as wide as the design box's aspect gives.
inline constexpr double brandMarkTitleBarHeight = 0.42 * titleBarHeight;
inline constexpr Rect brandMarkTitleBarRect{16, 0.29 * titleBarHeight, brandMarkTitleBarHeight * brandMarkAspect,
                                            brandMarkTitleBarHeight};
// The mark's size on the about card (that card places it).
inline constexpr double brandMarkAboutWidth = 141.53988868274584;
inline constexpr double brandMarkAboutHeight = 30;

// The segments of path-data strings, each trimmed and parsed, appended in
// order; a string that does not parse is left out.
std::vector<VectorPath::Segment> brandMarkSegments(std::span<const std::string_view> pathData);

// The wordmark's segments in its design box, made once on first use; empty
// when none of its outlines parsed.
const std::vector<VectorPath::Segment>& brandMarkPath();

// The largest rectangle of the mark's aspect, centred in the area.
Rect brandMarkRectIn(const Rect& area);

// Fits the segments from the design box into the target and fills them in
// the brand colour; nothing when there are none.
void drawBrandMark(DrawTarget& canvas, const Rect& target,
                   const std::vector<VectorPath::Segment>& segments = brandMarkPath());
