#pragma once

#include "Win32Kit/Canvas.h"
#include "Win32Kit/Color.h"
#include "Win32Kit/Rect.h"

#include <cstdint>

// The shared look of interactive controls, so that a control under the mouse
// or a disabled one looks the same in every window.
namespace InteractionStyle {

// Pen width in pixels of the hover outline.
inline constexpr double outlineWidth = 1.5;
// Alpha of the hover fill; it replaces the colour's own alpha.
inline constexpr std::uint8_t hoverFillAlpha = 20;
inline constexpr double pressedDarkenAmount = 0.16;
// Text and icons of a control that is not enabled.
inline constexpr Color disabledColor{0xFFC2C6CCu};
inline constexpr std::uint8_t alpha120 = 120;

// The highlight of an enabled control under the mouse: the rounded rectangle
// filled with the colour at the hover alpha and outlined with the colour
// itself, its own alpha kept.
void drawHover(Canvas& canvas, const Rect& rect, double radius, Color color);

// The rounded rectangle filled with the colour darkened by the pressed amount.
void drawPressed(Canvas& canvas, const Rect& rect, double radius, Color color);

constexpr Color pick(bool flag, Color a, Color b) { return flag ? a : b; }

}  // namespace InteractionStyle
