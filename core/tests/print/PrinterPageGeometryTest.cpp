/*
 * Checks that PrinterPageGeometry::of turns a device's PageMetrics and PrintSettings into the
 * paper size and border in millimetres, a per-axis scale from 96-per-inch units to device pixels,
 * and an origin in device pixels. Each test builds an A4 device with a 5 mm unprintable border at
 * chosen resolutions, so every expected number follows from millimetres / 25.4 × dpi.
 */
#include "core/print/PrinterPageGeometry.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

// The printable size is the physical size less the offset on both sides; at 600 dpi the width is
// 200 / 25.4 × 600 ≈ 4724.4 px.
PageMetrics a4At(double dpiX, double dpiY) {
    PageMetrics device;
    device.dpiX = dpiX;
    device.dpiY = dpiY;
    device.physicalWidthPx = 210 / 25.4 * dpiX;
    device.physicalHeightPx = 297 / 25.4 * dpiY;
    device.offsetXPx = 5 / 25.4 * dpiX;  // 5 mm unprintable on every side
    device.offsetYPx = 5 / 25.4 * dpiY;
    device.widthPx = device.physicalWidthPx - 2 * device.offsetXPx;
    device.heightPx = device.physicalHeightPx - 2 * device.offsetYPx;
    return device;
}

TEST(PrinterPageGeometry, PaperAndTransformFromTheDevice) {
    PrintSettings settings;
    settings.scale = 0.8;
    const auto geometry = PrinterPageGeometry::of(a4At(600, 600), settings);
    EXPECT_NEAR(geometry.paper.widthMM, 210, 1e-9);
    EXPECT_NEAR(geometry.paper.heightMM, 297, 1e-9);
    EXPECT_NEAR(geometry.paper.offsetXMM, 5, 1e-9);
    EXPECT_NEAR(geometry.scaleX, 5, 1e-12);  // 600 / 96 × 0.8
    EXPECT_NEAR(geometry.scaleY, 5, 1e-12);
    EXPECT_NEAR(geometry.originX, 10 / 25.4 * 600, 1e-9);  // 15 mm margin less the 5 mm border
    EXPECT_NEAR(geometry.originY, 10 / 25.4 * 600, 1e-9);
}

TEST(PrinterPageGeometry, EachAxisTakesItsOwnResolution) {
    const auto geometry = PrinterPageGeometry::of(a4At(600, 300), PrintSettings{});
    // With the default scale of 1, each axis divides its own dpi by 96: 600 / 96 = 6.25 and 300 /
    // 96 = 3.125.
    EXPECT_NEAR(geometry.scaleX, 6.25, 1e-12);
    EXPECT_NEAR(geometry.scaleY, 3.125, 1e-12);
    EXPECT_NEAR(geometry.originX, 10 / 25.4 * 600, 1e-9);
    EXPECT_NEAR(geometry.originY, 10 / 25.4 * 300, 1e-9);
    EXPECT_NEAR(geometry.paper.heightMM, 297, 1e-9);
    // The page box's height in device pixels stays within the printable height.
    const double boxHeight = (297 - 30) * 96 / 25.4;
    EXPECT_LE(geometry.originY + boxHeight * geometry.scaleY, a4At(600, 300).heightPx + 1e-6);
}

TEST(PrinterPageGeometry, MarginsInsideTheBorderGiveANegativeOrigin) {
    PrintSettings settings;
    settings.marginLeft = 3;
    settings.marginTop = 4;
    const auto geometry = PrinterPageGeometry::of(a4At(300, 300), settings);
    EXPECT_LT(geometry.originX, 0);
    // A 4 mm margin less the 5 mm border puts the origin 1 mm, about 11.8 px at 300 dpi, before
    // the printable area's edge.
    EXPECT_NEAR(geometry.originY, -1 / 25.4 * 300, 1e-9);
}

}}  // namespace ZVR_UNIT_ID
