#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "core/ui/PageMetrics.h"

// A printer's device context with its page measures, read once when the
// target is made. A target that owns its device context deletes it when it
// goes away.
class PrinterTarget {
public:
    PrinterTarget(HDC dc, std::string deviceName, bool ownsDC);
    ~PrinterTarget();
    PrinterTarget(const PrinterTarget&) = delete;
    PrinterTarget& operator=(const PrinterTarget&) = delete;

    HDC hdc() const { return hdc_; }
    const std::string& deviceName() const { return deviceName_; }
    bool ownsDC() const { return ownsDC_; }
    const PageMetrics& metrics() const { return metrics_; }

    double widthPx() const { return metrics_.widthPx; }
    double heightPx() const { return metrics_.heightPx; }
    double dpiX() const { return metrics_.dpiX; }
    double dpiY() const { return metrics_.dpiY; }
    double physicalWidthPx() const { return metrics_.physicalWidthPx; }
    double physicalHeightPx() const { return metrics_.physicalHeightPx; }
    double offsetXPx() const { return metrics_.offsetXPx; }
    double offsetYPx() const { return metrics_.offsetYPx; }

    double mmToPxX(double mm) const { return metrics_.mmToPxX(mm); }
    double mmToPxY(double mm) const { return metrics_.mmToPxY(mm); }
    bool isLandscape() const { return metrics_.isLandscape(); }
    std::pair<double, double> paperSizeMM() const { return metrics_.paperSizeMM(); }

private:
    HDC hdc_;
    std::string deviceName_;
    PageMetrics metrics_;
    bool ownsDC_;
};
