/*
 * Gives each GDI+ flat-API handle type a std::unique_ptr alias whose deleter frees it, so an
 * object is released when its owner is reset or goes out of scope. std::unique_ptr never calls its
 * deleter on null. The deleters are declared here against forward-declared handle classes and
 * defined out of line, so files that only hold owners need neither windows.h nor gdiplus.h. A
 * moved-from owner is empty and frees nothing.
 */
#pragma once

#include <memory>

// One owning type per kind of GDI+ object. Each releases its object with the
// matching flat-API call; a null handle is never released.
namespace Gdiplus {
// Incomplete declarations are enough, because the deleters only pass the pointer on and never need
// the class's layout.
class GpBitmap;
class GpBrush;
class GpFont;
class GpFontFamily;
class GpGraphics;
class GpPath;
class GpPen;
class GpMatrix;
class GpRegion;
class GpStringFormat;
}  // namespace Gdiplus

namespace GdiPlusRelease {

// The deleter is stateless and const, so one default-constructed instance serves every owner of
// its type, and each owner carries only the pointer.
struct Graphics {
    void operator()(Gdiplus::GpGraphics* graphics) const;  // GdipDeleteGraphics
};
struct Bitmap {
    void operator()(Gdiplus::GpBitmap* bitmap) const;  // GdipDisposeImage
};
struct Pen {
    void operator()(Gdiplus::GpPen* pen) const;  // GdipDeletePen
};
struct Brush {
    void operator()(Gdiplus::GpBrush* brush) const;  // GdipDeleteBrush
};
struct Path {
    void operator()(Gdiplus::GpPath* path) const;  // GdipDeletePath
};
struct Font {
    void operator()(Gdiplus::GpFont* font) const;  // GdipDeleteFont
};
struct FontFamily {
    void operator()(Gdiplus::GpFontFamily* family) const;  // GdipDeleteFontFamily
};
struct StringFormat {
    void operator()(Gdiplus::GpStringFormat* format) const;  // GdipDeleteStringFormat
};
struct Region {
    void operator()(Gdiplus::GpRegion* region) const;  // GdipDeleteRegion
};
struct Matrix {
    void operator()(Gdiplus::GpMatrix* matrix) const;  // GdipDeleteMatrix
};

}  // namespace GdiPlusRelease

using GraphicsOwner = std::unique_ptr<Gdiplus::GpGraphics, GdiPlusRelease::Graphics>;
using BitmapOwner = std::unique_ptr<Gdiplus::GpBitmap, GdiPlusRelease::Bitmap>;
using PenOwner = std::unique_ptr<Gdiplus::GpPen, GdiPlusRelease::Pen>;
using BrushOwner = std::unique_ptr<Gdiplus::GpBrush, GdiPlusRelease::Brush>;
using PathOwner = std::unique_ptr<Gdiplus::GpPath, GdiPlusRelease::Path>;
using FontOwner = std::unique_ptr<Gdiplus::GpFont, GdiPlusRelease::Font>;
using FontFamilyOwner = std::unique_ptr<Gdiplus::GpFontFamily, GdiPlusRelease::FontFamily>;
using StringFormatOwner = std::unique_ptr<Gdiplus::GpStringFormat, GdiPlusRelease::StringFormat>;
using RegionOwner = std::unique_ptr<Gdiplus::GpRegion, GdiPlusRelease::Region>;
using MatrixOwner = std::unique_ptr<Gdiplus::GpMatrix, GdiPlusRelease::Matrix>;
