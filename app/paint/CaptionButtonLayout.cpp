#include "app/paint/CaptionButtonLayout.h"

LayoutRegions captionButtonLayout(double W) {
    const double s = captionButtonSide, y = captionButtonTop;
    return {{"win:min", W - 130.2, y, s, s}, {"win:max", W - 86.8, y, s, s}, {"win:close", W - 43.4, y, s, s}};
}
