#include "Win32Kit/PrinterPageBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Whole device pixels of a printable side; a device that reports none gets
// an image that draws nothing.
int devicePixels(double side) {
    return side >= 1 ? static_cast<int>(side) : 0;
}

std::int64_t imagePixels(int deviceSide, double scale) {
    return static_cast<std::int64_t>(std::ceil(deviceSide * scale));
}

}  // namespace

double PrinterPageBitmap::imageScale(const PageMetrics& device) {
    const double dpi = std::max(device.dpiX, device.dpiY);
    return dpi > mostDotsPerInch ? mostDotsPerInch / dpi : 1.0;
}

PrinterPageBitmap::PrinterPageBitmap(const PageMetrics& device)
    : deviceWidth_(devicePixels(device.widthPx)),
      deviceHeight_(devicePixels(device.heightPx)),
      scale_(imageScale(device)),
      image_(imagePixels(deviceWidth_, scale_), imagePixels(deviceHeight_, scale_)) {}

Canvas& PrinterPageBitmap::startPage() {
    Canvas& canvas = image_.canvas();
    canvas.resetClip();
    canvas.setAntialias(true);
    canvas.setDeviceScale(scale_);
    canvas.clear(Color::white);
    return canvas;
}

bool PrinterPageBitmap::sendTo(HDC printer) const {
    return image_.stretchOpaque(printer, 0, 0, deviceWidth_, deviceHeight_);
}
