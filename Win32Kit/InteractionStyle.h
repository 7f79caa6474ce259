#pragma once

#include "Win32Kit/Canvas.h"
#include "Win32Kit/Color.h"
#include "Win32Kit/Rect.h"
#include "core/ui/InteractionStyle.h"

namespace InteractionStyle {

// The rounded rectangle filled with the colour darkened by the pressed amount.
void drawPressed(Canvas& canvas, const Rect& rect, double radius, Color color);

}  // namespace InteractionStyle
