/*
 * Lays out and names the three caption buttons. A single left-to-right table feeds both the region
 * ids and the glyph lookup. The close square is computed by closeCaptionButtonRect, and the layout
 * reuses it, so hit testing and painting agree on it.
 */
#include "app/paint/CaptionButtonLayout.h"

namespace {

struct CaptionButton {
    std::string_view id;
    CaptionGlyph glyph;
};
// Left to right.
constexpr CaptionButton captionButtons[] = {
    {"win:min", CaptionGlyph::minimise}, {"win:max", CaptionGlyph::maximise}, {"win:close", CaptionGlyph::close}};

}  // namespace

// With titleBarHeight 46, the side is 41.4 and the pitch 43.4. For W = 800, minimise sits at x
// 669.8, maximise at 713.2 and close at 756.6. The close button's right edge is at 798, 2 px from
// the window edge.
LayoutRegions captionButtonLayout(double W) {
    const double s = captionButtonSide, y = captionButtonTop;
    const Rect close = closeCaptionButtonRect(W);
    // The binding needs the table to hold exactly three entries, in left-to-right order.
    const auto& [minimise, maximise, closing] = captionButtons;
    return {{std::string(minimise.id), W - captionButtonsWidth, y, s, s},
            {std::string(maximise.id), W - 2 * captionButtonPitch, y, s, s},
            {std::string(closing.id), close.x, close.y, close.w, close.h}};
}

CaptionGlyph captionGlyph(std::string_view id) {
    for (const CaptionButton& button : captionButtons)
        if (button.id == id) return button.glyph;
    // Any id not in the table, including an empty one, gets the cross.
    return CaptionGlyph::close;
}

// With no colon, find gives npos, and npos + 1 wraps to 0, so the whole id is returned.
std::string captionButtonName(const std::string& id) { return id.substr(id.find(':') + 1); }

Rect closeCaptionButtonRect(double W) {
    return {W - captionButtonPitch, captionButtonTop, captionButtonSide, captionButtonSide};
}
