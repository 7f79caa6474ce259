#pragma once

#include <utility>

// The measures of a printer page in device pixels, as the device context
// reports them.
struct PageMetrics {
    double widthPx = 0;           // printable width (HORZRES)
    double heightPx = 0;          // printable height (VERTRES)
    double dpiX = 0;              // LOGPIXELSX
    double dpiY = 0;              // LOGPIXELSY
    double physicalWidthPx = 0;   // whole paper width (PHYSICALWIDTH)
    double physicalHeightPx = 0;  // whole paper height (PHYSICALHEIGHT)
    double offsetXPx = 0;         // unprintable left margin (PHYSICALOFFSETX)
    double offsetYPx = 0;         // unprintable top margin (PHYSICALOFFSETY)

    double mmToPxX(double mm) const { return mm * dpiX / 25.4; }
    double mmToPxY(double mm) const { return mm * dpiY / 25.4; }
    bool isLandscape() const { return widthPx > heightPx; }
    // (width, height) of the whole paper in millimetres.
    std::pair<double, double> paperSizeMM() const {
        return {physicalWidthPx * 25.4 / dpiX, physicalHeightPx * 25.4 / dpiY};
    }
};
