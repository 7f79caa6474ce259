#pragma once

#include "core/ui/Color.h"

#include <cstdint>

// The shared look of interactive controls, so that a control under the mouse
// or a disabled one looks the same in every window. The values live here,
// apart from the drawing, so that portable drawing code and the kit's canvas
// take them from one place.
namespace InteractionStyle {

// Pen width in pixels of the hover outline.
inline constexpr double outlineWidth = 1.5;
// Alpha of the hover fill; it replaces the colour's own alpha.
inline constexpr std::uint8_t hoverFillAlpha = 20;
inline constexpr double pressedDarkenAmount = 0.16;
// Text and icons of a control that is not enabled.
inline constexpr Color disabledColor{0xFFC2C6CCu};
inline constexpr std::uint8_t alpha120 = 120;

constexpr Color pick(bool flag, Color a, Color b) { return flag ? a : b; }

}  // namespace InteractionStyle
