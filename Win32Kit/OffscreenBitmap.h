#pragma once

#include "Win32Kit/Canvas.h"
#include "Win32Kit/GdiPlusOwners.h"
#include "Win32Kit/Rect.h"

#include <windows.h>

#include <cstdint>
#include <string_view>

// A 32-bit ARGB image in memory (GDI+ owns the pixels) with the canvas that
// draws into it: the back buffer of a paint, a 1 × 1 surface for measuring
// text outside of painting, or an image saved as PNG.
//
// The canvas lives exactly as long as the bitmap and its graphics object is
// released first, so nothing can draw on a freed image. A bitmap GDI+ could
// not make (a size of 0, say) has a canvas that draws nothing, blits nothing
// and fails to save. UI thread only.
class OffscreenBitmap {
public:
    // Both sizes must fit a signed 32-bit integer; larger ones trap.
    OffscreenBitmap(std::int64_t width, std::int64_t height);

    OffscreenBitmap(const OffscreenBitmap&) = delete;
    OffscreenBitmap& operator=(const OffscreenBitmap&) = delete;
    ~OffscreenBitmap();

    Canvas& canvas() { return canvas_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The GDI+ bitmap, null when GDI+ could not make it.
    Gdiplus::GpBitmap* bmp() const { return bmp_.get(); }

    // Copies the whole image to the device context with its top-left corner
    // at (x, y), every pixel composed over opaque black.
    void blit(HDC dc, int x, int y) const;
    // Copies the pixels of an area of the image, in whole pixels and clipped
    // to the image, to the same place on the device context. Alpha is not
    // looked at: where the image is opaque this shows what blit shows, for
    // the cost of the area alone.
    void blitOpaqueArea(HDC dc, const Rect& area) const;
    // Copies the whole image, alpha not looked at, stretched over the
    // rectangle of the device context (a printer's, say); false when there is
    // no image or the device took none of it.
    bool stretchOpaque(HDC dc, int x, int y, int width, int height) const;

    // Writes the image with GDI+'s PNG encoder straight to the UTF-8 path (no
    // temporary file); false on any failure, such as a missing folder.
    bool savePNG(std::string_view path) const;

private:
    // Declared in this order so that the canvas's graphics object is
    // released before the image it draws on.
    BitmapOwner bmp_;
    int width_;
    int height_;
    Canvas canvas_;
};
