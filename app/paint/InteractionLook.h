#pragma once

#include "app/paint/DrawTarget.h"

// The shared look of interactive controls for portable drawing code: the
// same values as the kit's InteractionStyle, which only Windows code sees.
namespace InteractionLook {

inline constexpr Color disabledColor{0xFFC2C6CCu};
inline constexpr std::uint8_t hoverFillAlpha = 0x14;
inline constexpr double outlineWidth = 1.5;
// Outlines of disabled controls and faces of controls held off.
inline constexpr std::uint8_t dimAlpha = 0x78;

// An enabled control under the mouse: filled with the colour at the hover
// alpha, outlined with the colour itself.
inline void drawHover(DrawTarget& canvas, const Rect& rect, double radius, Color color) {
    canvas.fillRoundedRect(rect, radius, color.withAlpha(hoverFillAlpha));
    canvas.strokeRoundedRect(rect, radius, color, outlineWidth);
}

}  // namespace InteractionLook
