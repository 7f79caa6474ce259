/*
 * Picks the preview window's opening rectangle: at the default size, offset from the record window
 * and clamped to the monitor's work area.
 */
#include "app/print/PrintPreviewPlacement.h"

#include "app/print/PrintPreviewLayout.h"

#include <algorithm>

namespace PrintPreview {

Rect openingPlace(const Rect& recordWindow, const Rect& workArea) {
    const double w = defaultWidth;
    const double h = defaultHeight;
    // The max is applied after the min, so on a work area narrower than the window, the left edge
    // wins.
    const double x = std::max(workArea.x, std::min(recordWindow.x + titleBarHeight, workArea.maxX() - w));
    const double y = std::max(workArea.y, std::min(recordWindow.y + titleBarHeight, workArea.maxY() - h));
    return {x, y, w, h};
}

}  // namespace PrintPreview
