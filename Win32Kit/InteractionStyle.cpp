/*
 * Fills a pressed control's rounded rectangle with its colour darkened by the shared pressed
 * amount.
 */
#include "Win32Kit/InteractionStyle.h"

namespace InteractionStyle {

void drawPressed(Canvas& canvas, const Rect& rect, double radius, Color color) {
    canvas.fillRoundedRect(rect, radius, color.darkened(pressedDarkenAmount));
}

}  // namespace InteractionStyle
