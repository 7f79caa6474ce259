#pragma once

#include "core/ui/TitleBar.h"

// Where a point of a frameless window falls: resize bands, title bar or the
// client area. The values are the WM_NCHITTEST answers.
enum class FrameHit : int {
    client = 1,
    caption = 2,
    left = 10,
    right = 11,
    top = 12,
    topLeft = 13,
    topRight = 14,
    bottom = 15,
    bottomLeft = 16,
    bottomRight = 17,
};

struct FrameHitQuery {
    int x = 0;  // client coordinates in whole pixels
    int y = 0;
    int width = 0;  // client size
    int height = 0;
    double resizeBorder = 6.0;
    double titleBarHeight = ::titleBarHeight;
    bool onCaptionButton = false;  // a caption control lies under the point
};

// Caption buttons win over everything, corners over the edges, the bands over
// the title bar.
FrameHit frameHitTest(const FrameHitQuery& query);
