#pragma once

#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/OffscreenBitmap.h"

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

// Every drawing test runs inside its own GDI+ session, as the program does.
class DrawingTest : public testing::Test {
protected:
    void SetUp() override { GDIPlus::startup(); }
    void TearDown() override { GDIPlus::shutdown(); }

    // Non-premultiplied 0xAARRGGBB, read back from GDI+'s own pixels.
    static std::uint32_t pixel(const OffscreenBitmap& bitmap, int x, int y) {
        Gdiplus::ARGB argb = 0;
        Gdiplus::DllExports::GdipBitmapGetPixel(bitmap.bmp(), x, y, &argb);
        return argb;
    }

    // Pixels whose alpha is at least `minAlpha` in the columns [x0, x1) and
    // rows [y0, y1).
    static int inkPixels(const OffscreenBitmap& bitmap, int x0, int y0, int x1, int y1, int minAlpha = 0x40) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (static_cast<int>(pixel(bitmap, x, y) >> 24) >= minAlpha) ++ink;
        return ink;
    }

    static bool channelsNear(std::uint32_t actual, std::uint32_t expected, int tolerance) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>((actual >> shift) & 0xFF);
            const int e = static_cast<int>((expected >> shift) & 0xFF);
            if (std::abs(a - e) > tolerance) return false;
        }
        return true;
    }
};
