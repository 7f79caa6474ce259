#pragma once

#include "core/print/PrintPaper.h"
#include "core/print/PrintSettings.h"
#include "core/ui/PageMetrics.h"

// Where a printed page lands on a printer's device: the paper in millimetres
// and the transform from page pixels to device pixels. Each axis takes its
// own resolution, so a printer with different horizontal and vertical
// resolutions prints pages neither stretched nor cut off.
struct PrinterPageGeometry {
    PrintPaper paper;
    double scaleX;  // device pixels per page pixel
    double scaleY;
    double originX;  // the margin corner from the printable area's corner, device pixels
    double originY;

    // The paper of a device: whole sheet and printable offsets, by each axis's resolution.
    static PrintPaper paperOf(const PageMetrics& device);
    static PrinterPageGeometry of(const PageMetrics& device, const PrintSettings& settings);
};
