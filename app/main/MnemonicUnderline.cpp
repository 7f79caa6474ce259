/*
 * Draws a label's access-key underline. It measures where the mnemonic's characters lie inside the
 * whole label text, starting right after the leading text, and draws a line of width 1 under that
 * span, offset from the box's left edge.
 */
#include "app/main/MnemonicUnderline.h"

#include "app/paint/DrawTarget.h"
#include "core/text/MnemonicLabel.h"

namespace MainView {

void drawMnemonicUnderline(DrawTarget& canvas, const MnemonicLabel& label, double boxLeft, double y, double size,
                           std::string_view font, Color color) {
    const auto mnemonic = label.mnemonicText();
    if (!mnemonic) return;
    const std::size_t begin = label.leadingText().size();
    const TextMeasurer::Span key =
        canvas.measureSpan(label.text, begin, begin + mnemonic->size(), size, false, font);
    if (key.width <= 0) return;
    canvas.drawLine(boxLeft + key.x, y, boxLeft + key.x + key.width, y, color, 1);
}

}  // namespace MainView
