/*
 * Each deleter passes its handle to the GDI+ flat-API call that frees that kind of object. The
 * definitions live here, so only this file needs gdiplus.h and the flat API.
 */
#include "Win32Kit/GdiPlusOwners.h"

#include <windows.h>
#include <gdiplus.h>

using namespace Gdiplus::DllExports;

namespace GdiPlusRelease {

void Graphics::operator()(Gdiplus::GpGraphics* graphics) const { GdipDeleteGraphics(graphics); }
// In the flat API a bitmap is an image, so it is freed by GdipDisposeImage.
void Bitmap::operator()(Gdiplus::GpBitmap* bitmap) const { GdipDisposeImage(bitmap); }
void Pen::operator()(Gdiplus::GpPen* pen) const { GdipDeletePen(pen); }
void Brush::operator()(Gdiplus::GpBrush* brush) const { GdipDeleteBrush(brush); }
void Path::operator()(Gdiplus::GpPath* path) const { GdipDeletePath(path); }
void Font::operator()(Gdiplus::GpFont* font) const { GdipDeleteFont(font); }
void FontFamily::operator()(Gdiplus::GpFontFamily* family) const { GdipDeleteFontFamily(family); }
void StringFormat::operator()(Gdiplus::GpStringFormat* format) const { GdipDeleteStringFormat(format); }
void Region::operator()(Gdiplus::GpRegion* region) const { GdipDeleteRegion(region); }
void Matrix::operator()(Gdiplus::GpMatrix* matrix) const { GdipDeleteMatrix(matrix); }

}  // namespace GdiPlusRelease
