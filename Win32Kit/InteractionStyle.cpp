#include "Win32Kit/InteractionStyle.h"

namespace InteractionStyle {

void drawHover(Canvas& canvas, const Rect& rect, double radius, Color color) {
    canvas.fillRoundedRect(rect, radius, color.withAlpha(hoverFillAlpha));
    canvas.strokeRoundedRect(rect, radius, color, outlineWidth);
}

void drawPressed(Canvas& canvas, const Rect& rect, double radius, Color color) {
    canvas.fillRoundedRect(rect, radius, color.darkened(pressedDarkenAmount));
}

}  // namespace InteractionStyle
