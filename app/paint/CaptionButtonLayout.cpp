#include "app/paint/CaptionButtonLayout.h"

LayoutRegions captionButtonLayout(double W) {
    const double s = captionButtonSide, y = captionButtonTop;
    const Rect close = closeCaptionButtonRect(W);
    return {{"win:min", W - captionButtonsWidth, y, s, s},
            {"win:max", W - 2 * captionButtonPitch, y, s, s},
            {"win:close", close.x, close.y, close.w, close.h}};
}

std::string captionButtonName(const std::string& id) { return id.substr(id.find(':') + 1); }

Rect closeCaptionButtonRect(double W) {
    return {W - captionButtonPitch, captionButtonTop, captionButtonSide, captionButtonSide};
}
