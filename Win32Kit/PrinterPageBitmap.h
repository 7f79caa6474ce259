#pragma once

#include "Win32Kit/Canvas.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "core/ui/PageMetrics.h"

#include <windows.h>

// A printer page composed in memory by the canvas the screen draws with, then
// sent to the printer as one image. The printer gets the very pixels the
// preview shows: a printer driver's own drawing does not promise that (Wine's
// prints translucent fills solid and does not follow the font replacements
// and links that give the screen its Chinese glyphs).
//
// The image covers the printable area at the device's resolution, each axis
// at its own, or at `mostDotsPerInch` on an axis where the device's is
// higher: a 1200-dpi A4 page would take 560 MB and sixteen times the drawing
// of a 300-dpi one, for detail that text and charts of this size do not show.
// An axis below the most keeps all of its resolution, whatever the other's:
// a 600 x 300 dpi printer gets a 300 x 300 dpi image. Its canvas takes device
// pixels whatever the image's resolution. One image serves every page of a
// job. UI thread only.
class PrinterPageBitmap {
public:
    static constexpr double mostDotsPerInch = 300;

    explicit PrinterPageBitmap(const PageMetrics& device);
    PrinterPageBitmap(const PrinterPageBitmap&) = delete;
    PrinterPageBitmap& operator=(const PrinterPageBitmap&) = delete;

    // Image pixels per device pixel on each axis: 1, or less on an axis
    // above the most.
    struct Scale {
        double x;
        double y;
        bool operator==(const Scale&) const = default;
    };
    static Scale imageScale(const PageMetrics& device);

    // A white page in device pixels, with the settings a new canvas has:
    // no clip, no transform, anti-aliasing on.
    Canvas& startPage();
    // The page over the printable area of the printer's device context;
    // false when the printer took none of it: the page is then refused.
    [[nodiscard]] bool sendTo(HDC printer) const;

    const OffscreenBitmap& image() const { return image_; }

private:
    int deviceWidth_;
    int deviceHeight_;
    Scale scale_;
    OffscreenBitmap image_;
};
