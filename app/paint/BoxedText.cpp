/*
 * Cuts the text to the box's width with EllipsisText, using the canvas's own measuring, then draws
 * the result in the box.
 */
#include "app/paint/BoxedText.h"

#include "core/ui/EllipsisText.h"

void drawBoxedText(DrawTarget& canvas, std::string_view text, const Rect& box, double size, Color color, bool bold,
                   HAlign hAlign, HAlign vAlign, std::string_view fontFamily) {
    canvas.drawText(EllipsisText::fitted(text, box.w, size, bold, fontFamily, canvas), box, size, color, bold, hAlign,
                    vAlign, fontFamily, true);
}
