#pragma once

#include "app/paint/DrawTarget.h"
#include "core/ui/InteractionStyle.h"

// The shared look of interactive controls for portable drawing code, with
// the kit's own values.
namespace InteractionLook {

using InteractionStyle::disabledColor;
using InteractionStyle::hoverFillAlpha;
using InteractionStyle::outlineWidth;
// Outlines of disabled controls and faces of controls held off.
inline constexpr std::uint8_t dimAlpha = InteractionStyle::alpha120;

// An enabled control under the mouse: filled with the colour at the hover
// alpha, outlined with the colour itself.
inline void drawHover(DrawTarget& canvas, const Rect& rect, double radius, Color color) {
    canvas.fillRoundedRect(rect, radius, color.withAlpha(hoverFillAlpha));
    canvas.strokeRoundedRect(rect, radius, color, outlineWidth);
}

}  // namespace InteractionLook
