/*
 * Holds a printer device context and reads its page measures from GetDeviceCaps once, on
 * construction.
 */
#include "Win32Kit/PrinterTarget.h"

PrinterTarget::PrinterTarget(HDC dc, std::string deviceName, bool ownsDC)
    : hdc_(dc), deviceName_(std::move(deviceName)), ownsDC_(ownsDC) {
    const auto caps = [dc](int index) { return static_cast<double>(GetDeviceCaps(dc, index)); };
    metrics_.widthPx = caps(HORZRES);
    metrics_.heightPx = caps(VERTRES);
    metrics_.dpiX = caps(LOGPIXELSX);
    metrics_.dpiY = caps(LOGPIXELSY);
    metrics_.physicalWidthPx = caps(PHYSICALWIDTH);
    metrics_.physicalHeightPx = caps(PHYSICALHEIGHT);
    metrics_.offsetXPx = caps(PHYSICALOFFSETX);
    metrics_.offsetYPx = caps(PHYSICALOFFSETY);
}

PrinterTarget::~PrinterTarget() {
    // Only an owned, non-null device context is deleted; a borrowed one is left to its owner.
    if (ownsDC_ && hdc_ != nullptr) DeleteDC(hdc_);
}
