/*
 * Sizes one page image from the printer's metrics, clears and redraws it for each page, then
 * stretches it over the device's printable area.
 */
#include "Win32Kit/PrinterPageBitmap.h"

#include <cmath>
#include <cstdint>

namespace {

// Whole device pixels of a printable side; a device that reports none gets
// an image that draws nothing.
int devicePixels(double side) {
    // Truncates to whole pixels: 4958.7 gives 4958, and anything under 1 gives 0.
    return side >= 1 ? static_cast<int>(side) : 0;
}

std::int64_t imagePixels(int deviceSide, double scale) {
    // Rounded up so the image covers every device pixel: 4961 at 0.5 gives 2481.
    return static_cast<std::int64_t>(std::ceil(deviceSide * scale));
}

}  // namespace

PrinterPageBitmap::Scale PrinterPageBitmap::imageScale(const PageMetrics& device) {
    // Per axis: 600 dpi gives 0.5, while 300 dpi or less gives 1.
    const auto axis = [](double dpi) { return dpi > mostDotsPerInch ? mostDotsPerInch / dpi : 1.0; };
    return {axis(device.dpiX), axis(device.dpiY)};
}

PrinterPageBitmap::PrinterPageBitmap(const PageMetrics& device)
    : deviceWidth_(devicePixels(device.widthPx)),
      deviceHeight_(devicePixels(device.heightPx)),
      scale_(imageScale(device)),
      image_(imagePixels(deviceWidth_, scale_.x), imagePixels(deviceHeight_, scale_.y)) {}

Canvas& PrinterPageBitmap::startPage() {
    Canvas& canvas = image_.canvas();
    // The reused canvas is reset on each page, so a clip left by the page before does not carry
    // over.
    canvas.resetClip();
    canvas.setAntialias(true);
    canvas.setDeviceScale(scale_.x, scale_.y);
    canvas.clear(Color::white);
    return canvas;
}

bool PrinterPageBitmap::sendTo(HDC printer) const {
    return image_.stretchOpaque(printer, 0, 0, deviceWidth_, deviceHeight_);
}
