/*
 * Converts a device's pixel metrics into paper millimetres (pixels × 25.4 / dpi) and into the
 * page-to-device transform, each axis by its own resolution.
 */
#include "core/print/PrinterPageGeometry.h"

PrintPaper PrinterPageGeometry::paperOf(const PageMetrics& device) {
    return {device.physicalWidthPx * 25.4 / device.dpiX, device.physicalHeightPx * 25.4 / device.dpiY,
            device.offsetXPx * 25.4 / device.dpiX, device.offsetYPx * 25.4 / device.dpiY};
}

PrinterPageGeometry PrinterPageGeometry::of(const PageMetrics& device, const PrintSettings& settings) {
    // A page pixel is 1/96 inch, so 600 dpi at scale 1 gives 6.25.
    return {paperOf(device), device.dpiX / 96 * settings.scale, device.dpiY / 96 * settings.scale,
            settings.marginLeft * device.dpiX / 25.4 - device.offsetXPx,
            settings.marginTop * device.dpiY / 25.4 - device.offsetYPx};
}
