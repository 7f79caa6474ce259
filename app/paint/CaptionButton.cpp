/*
 * Paints one title-bar caption button: the shared chrome face, then a glyph 10 px across centred
 * in the rectangle. The glyph is chosen from the id through the caption layout table.
 */
#include "app/paint/CaptionButton.h"

#include "app/paint/ButtonFace.h"
#include "app/paint/CaptionButtonLayout.h"

void drawCaptionButton(DrawTarget& canvas, const std::string& id, const Rect& rect, bool hovered,
                       const Palette& palette) {
    // Only hovered is set, and enabled keeps its default of true, so the face is either hovered or
    // plain.
    drawChromeFace(canvas, rect, {.hovered = hovered}, palette);
    const double cx = rect.midX(), cy = rect.midY();
    // An id the table does not know gets the close cross, because captionGlyph falls back to it.
    switch (captionGlyph(id)) {
        case CaptionGlyph::minimise:
            canvas.drawLine(cx - 5, cy, cx + 5, cy, palette.glyph, 1.4);
            break;
        case CaptionGlyph::maximise:
            canvas.strokeRect({cx - 5, cy - 5, 10, 10}, palette.glyph, 1.4);
            break;
        case CaptionGlyph::close:
            canvas.drawLine(cx - 5, cy - 5, cx + 5, cy + 5, palette.alert, 1.4);
            canvas.drawLine(cx + 5, cy - 5, cx - 5, cy + 5, palette.alert, 1.4);
            break;
    }
}
