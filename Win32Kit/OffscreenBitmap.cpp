/*
 * Keeps a GDI+ ARGB bitmap with the canvas that draws into it, and copies its pixels out to GDI
 * device contexts. The constructor checks both sizes before GDI+ makes the bitmap, then builds the
 * canvas on the bitmap's graphics context. Either may be null when GDI+ fails, and every copying
 * or saving method returns early on a null bitmap. blit converts the whole image to a GDI bitmap
 * selected into a memory context, while blitOpaqueArea and stretchOpaque lock the pixels and pass
 * them to StretchDIBits directly.
 */
#include "Win32Kit/OffscreenBitmap.h"

#include "common/Trap.h"
#include "common/Utf.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

namespace gp = Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// GDI+'s built-in PNG encoder.
constexpr CLSID pngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Traps rather than letting the cast to int wrap; a negative size passes this check and is left to
// GDI+.
int checkedSize(std::int64_t size, const char* what) {
    ZVR_REQUIRE(size >= std::numeric_limits<int>::min() && size <= std::numeric_limits<int>::max(), what);
    return static_cast<int>(size);
}

BitmapOwner makeBitmap(int width, int height) {
    gp::GpBitmap* bitmap = nullptr;
    GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    return BitmapOwner(bitmap);
}

GraphicsOwner makeGraphics(gp::GpBitmap* bitmap) {
    gp::GpGraphics* graphics = nullptr;
    // No graphics context is asked for when GDI+ made no bitmap, so the canvas is given null.
    if (bitmap) GdipGetImageGraphicsContext(bitmap, &graphics);
    return GraphicsOwner(graphics);
}

struct DeleteGdiObject {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using GdiBitmapOwner = std::unique_ptr<std::remove_pointer_t<HBITMAP>, DeleteGdiObject>;

struct DeleteMemoryDC {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using MemoryDCOwner = std::unique_ptr<std::remove_pointer_t<HDC>, DeleteMemoryDC>;

// Keeps an object selected into a device context and puts the previous one
// back before the context or the object goes.
class Selection {
public:
    // SelectObject returns the object it replaced, which the destructor selects back.
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() { SelectObject(dc_, previous_); }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The source pixels of the bitmap, alpha not looked at, stretched over the
// destination on the device context; false when none arrived.
bool copyPixels(gp::GpBitmap* bitmap, HDC dc, const gp::Rect& source, const gp::Rect& destination) {
    gp::Rect locked = source;
    gp::BitmapData data{};
    if (GdipBitmapLockBits(bitmap, &locked, gp::ImageLockModeRead, PixelFormat32bppARGB, &data) != gp::Ok)
        return false;
    bool copied = false;
    // The DIB width is taken from the stride, so each locked row, padding included, is one DIB
    // row, and the source rectangle reads only source.Width pixels of it. A negative stride or one
    // that is not whole 4-byte pixels cannot be described this way, and nothing is copied.
    if (data.Stride > 0 && data.Stride % 4 == 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = data.Stride / 4;
        info.bmiHeader.biHeight = -source.Height;  // rows top down, as locked
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        const int lines = StretchDIBits(dc, destination.X, destination.Y, destination.Width, destination.Height, 0,
                                        0, source.Width, source.Height, data.Scan0, &info, DIB_RGB_COLORS, SRCCOPY);
        // StretchDIBits gives the number of lines copied; 0 or GDI_ERROR means the device took
        // nothing.
        copied = lines != 0 && lines != static_cast<int>(GDI_ERROR);
    }
    // Reached on every path after a successful lock, whether or not anything was copied.
    GdipBitmapUnlockBits(bitmap, &data);
    return copied;
}

}  // namespace

// bmp_ is initialised first, so checkedSize has trapped on an out-of-range size before the casts
// to int below run.
OffscreenBitmap::OffscreenBitmap(std::int64_t width, std::int64_t height)
    : bmp_(makeBitmap(checkedSize(width, "OffscreenBitmap: width beyond the 32-bit range"),
                      checkedSize(height, "OffscreenBitmap: height beyond the 32-bit range"))),
      width_(static_cast<int>(width)),
      height_(static_cast<int>(height)),
      canvas_(makeGraphics(bmp_.get())) {}

OffscreenBitmap::~OffscreenBitmap() = default;

void OffscreenBitmap::blit(HDC dc, int x, int y) const {
    if (!bmp_) return;
    HBITMAP raw = nullptr;
    GdipCreateHBITMAPFromBitmap(bmp_.get(), &raw, 0xFF000000);
    const GdiBitmapOwner gdiBitmap(raw);
    if (!gdiBitmap) return;
    const MemoryDCOwner memory(CreateCompatibleDC(dc));
    {
        // The inner scope puts the old bitmap back into the memory context before the context and
        // then the GDI bitmap are deleted, in reverse order of declaration.
        const Selection selected(memory.get(), gdiBitmap.get());
        BitBlt(dc, x, y, width_, height_, memory.get(), 0, 0, SRCCOPY);
    }
}

void OffscreenBitmap::blitOpaqueArea(HDC dc, const Rect& area) const {
    if (!bmp_) return;
    const auto clamp = [](double v, int most) { return static_cast<int>(std::clamp(v, 0.0, double(most))); };
    // Widened outward to whole pixels, then clamped into the image: an area from x 2.3 to 10.6 on
    // an image 8 wide copies columns 2 up to 8.
    const int x0 = clamp(std::floor(area.x), width_), x1 = clamp(std::ceil(area.maxX()), width_);
    const int y0 = clamp(std::floor(area.y), height_), y1 = clamp(std::ceil(area.maxY()), height_);
    // Also returns for an area wholly outside the image, where both ends clamp to the same edge.
    if (x1 <= x0 || y1 <= y0) return;
    copyPixels(bmp_.get(), dc, gp::Rect(x0, y0, x1 - x0, y1 - y0), gp::Rect(x0, y0, x1 - x0, y1 - y0));
}

bool OffscreenBitmap::stretchOpaque(HDC dc, int x, int y, int width, int height) const {
    if (!bmp_ || width_ <= 0 || height_ <= 0) return false;
    return copyPixels(bmp_.get(), dc, gp::Rect(0, 0, width_, height_), gp::Rect(x, y, width, height));
}

bool OffscreenBitmap::savePNG(std::string_view path) const {
    if (!bmp_) return false;
    const std::wstring wide = Utf::toWide(path);
    return GdipSaveImageToFile(bmp_.get(), wide.c_str(), &pngEncoder, nullptr) == gp::Ok;
}
