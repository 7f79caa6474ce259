#pragma once

#include "app/paint/LayoutRegion.h"
#include "core/ui/TitleBar.h"

#include <string>
#include <string_view>

// Where the minimise, maximise and close buttons lie at the right of the
// title bar of a window W pixels wide; every frameless window of the program
// places them alike: squares of 0.9 title-bar heights, 2 pixels apart and
// from the right edge.
inline constexpr double captionButtonSide = 0.9 * titleBarHeight;
inline constexpr double captionButtonGap = 2;
// Centred in the bar: (46 - 41.4) / 2, written out because that subtraction
// rounds to a hair above 2.3.
inline constexpr double captionButtonTop = 2.3;
// From one button's left edge to the next one's, and from the minimise
// button's left edge to the window's right edge.
inline constexpr double captionButtonPitch = captionButtonSide + captionButtonGap;
inline constexpr double captionButtonsWidth = 3 * captionButtonPitch;

// "win:min", "win:max", "win:close".
LayoutRegions captionButtonLayout(double W);
// What a caption button shows: a bar, a square, the close cross.
enum class CaptionGlyph { minimise, maximise, close };
// The glyph of the caption button with this id: the cross for an id of none.
CaptionGlyph captionGlyph(std::string_view id);
// The square of "win:close" alone.
Rect closeCaptionButtonRect(double W);
// What the frame calls a caption button: "close" for "win:close".
std::string captionButtonName(const std::string& id);
