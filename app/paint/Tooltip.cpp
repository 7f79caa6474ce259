/*
 * Places and paints a small tooltip near an anchor. drawTooltipNear fills and writes into exactly
 * the rectangle tooltipRect computes, at the same 12-point size, so measuring and drawing agree.
 */
#include "app/paint/Tooltip.h"

#include "core/text/L10n.h"

#include <algorithm>

Rect tooltipRect(TextMeasurer& measurer, const std::string& text, const Rect& anchor, double w, double h) {
    constexpr double height = 26, gap = 8, margin = 6;
    const double width = measurer.measureText(text, 12, false, L10n::font()) + 20;
    // The outer max wins over the inner min, so a tooltip wider than the window sticks to the left
    // margin. E.g. w 200, width 100, anchor centre 180 gives min(130, 94) = 94.
    const double x = std::max(margin, std::min(anchor.midX() - width / 2, w - width - margin));
    double y = anchor.y + anchor.h + gap;
    if (y + height > h - 4) y = anchor.y - gap - height;
    return {x, y, width, height};
}

void drawTooltipNear(DrawTarget& canvas, const std::string& text, const Rect& anchor, double w, double h) {
    const Rect box = tooltipRect(canvas, text, anchor, w, h);
    canvas.fillRoundedRect(box, 5, Color{0xF02A2E34u});
    canvas.drawText(text, box, 12, Color{0xFFF2F3F5u}, false, HAlign::center, HAlign::center, L10n::font(),
                    true);
}
