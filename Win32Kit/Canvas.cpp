#include "Win32Kit/Canvas.h"

#include "core/text/GraphemeClusters.h"
#include "common/Trap.h"
#include "common/Utf.h"

#include <gdiplus.h>

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <string>
#include <type_traits>
#include <vector>

namespace gp = Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

constexpr gp::REAL f(double v) { return static_cast<gp::REAL>(v); }

// Integer GDI+ arguments take whole pixels; a value that is not finite or
// does not fit is the caller's mistake, not something to clamp.
INT toInt(double v, const char* what) {
    ZVR_REQUIRE(std::isfinite(v) && v >= static_cast<double>(std::numeric_limits<INT>::min()) &&
                    v <= static_cast<double>(std::numeric_limits<INT>::max()),
                what);
    return static_cast<INT>(v);
}

INT pointCount(std::size_t count) {
    ZVR_REQUIRE(count <= static_cast<std::size_t>(std::numeric_limits<INT>::max()),
                "Canvas: too many points for GDI+");
    return static_cast<INT>(count);
}

std::vector<gp::PointF> toPointF(std::span<const Canvas::Point> points) {
    std::vector<gp::PointF> converted;
    converted.reserve(points.size());
    for (const auto& p : points) converted.emplace_back(f(p.x), f(p.y));
    return converted;
}

PenOwner makePen(Color color, double width) {
    gp::GpPen* pen = nullptr;
    GdipCreatePen1(color.argb, f(width), gp::UnitPixel, &pen);
    return PenOwner(pen);
}

BrushOwner makeBrush(Color color) {
    gp::GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(color.argb, &brush);
    return BrushOwner(brush);
}

PathOwner makeRoundedRectPath(const Rect& r, double radius) {
    gp::GpPath* raw = nullptr;
    GdipCreatePath(gp::FillModeAlternate, &raw);
    PathOwner path(raw);
    const gp::REAL x = f(r.x), y = f(r.y), w = f(r.w), h = f(r.h);
    const gp::REAL d = f(2 * radius);
    GdipAddPathArc(path.get(), x, y, d, d, 180, 90);
    GdipAddPathArc(path.get(), x + w - d, y, d, d, 270, 90);
    GdipAddPathArc(path.get(), x + w - d, y + h - d, d, d, 0, 90);
    GdipAddPathArc(path.get(), x, y + h - d, d, d, 90, 90);
    GdipClosePathFigure(path.get());
    return path;
}

// Both operations that write text go through a family looked up by name in
// the system collection; without one they draw nothing or estimate.
struct TextFont {
    FontFamilyOwner family;
    FontOwner font;
};

std::optional<TextFont> makeFont(std::string_view familyName, double size, bool bold) {
    const std::wstring name = Utf::toWide(familyName);
    gp::GpFontFamily* family = nullptr;
    if (GdipCreateFontFamilyFromName(name.c_str(), nullptr, &family) != gp::Ok || family == nullptr)
        return std::nullopt;
    TextFont made{FontFamilyOwner(family), nullptr};
    gp::GpFont* font = nullptr;
    GdipCreateFont(family, f(size), bold ? gp::FontStyleBold : gp::FontStyleRegular, gp::UnitPixel, &font);
    made.font.reset(font);
    return made;
}

// Measuring and drawing one line share this format, so a text measured to
// fit a box is drawn whole in it.
StringFormatOwner makeFormat(bool noWrap) {
    gp::GpStringFormat* format = nullptr;
    const INT flags = noWrap ? (gp::StringFormatFlagsNoWrap | gp::StringFormatFlagsNoClip) : 0;
    GdipCreateStringFormat(flags, LANG_NEUTRAL, &format);
    // GDI+ trims a line at its box by default, no-clip or not; a line that is
    // not clipped runs past its box whole.
    if (noWrap) GdipSetStringFormatTrimming(format, gp::StringTrimmingNone);
    return StringFormatOwner(format);
}

// The part of a line's layout box along one axis, grown to `needed` where it
// is shorter, so that the alignment puts the line where the shorter box
// would have put it.
std::pair<gp::REAL, gp::REAL> grownSpan(double start, double length, double needed, HAlign align) {
    if (!(needed > length)) return {f(start), f(length)};
    if (align == HAlign::center) return {f(start + length / 2 - needed / 2), f(needed)};
    if (align == HAlign::far) return {f(start + length - needed), f(needed)};
    return {f(start), f(needed)};
}

// Device pixels per unit on the y axis under the graphics' world transform.
double deviceScaleY(gp::GpGraphics* graphics) {
    gp::GpMatrix* raw = nullptr;
    GdipCreateMatrix(&raw);
    const MatrixOwner matrix(raw);
    if (!matrix) return 1;
    GdipGetWorldTransform(graphics, matrix.get());
    gp::REAL elements[6] = {1, 0, 0, 1, 0, 0};
    GdipGetMatrixElements(matrix.get(), elements);
    const double scale = std::hypot(elements[2], elements[3]);
    return scale > 0 ? scale : 1;
}

// The box a no-wrap line of `clusters` grapheme clusters takes, measured in
// a layout box roomy enough never to cut it.
gp::RectF measuredLine(gp::GpGraphics* graphics, const std::wstring& wide, std::size_t clusters, gp::GpFont* font,
                       gp::REAL fsize, const gp::GpStringFormat* format) {
    const gp::RectF roomy(0, 0, (static_cast<gp::REAL>(clusters) + 4) * fsize * 4, fsize * 4);
    gp::RectF box(0, 0, 0, 0);
    if (graphics)
        GdipMeasureString(graphics, wide.data(), static_cast<INT>(wide.size()), font, &roomy, format, &box, nullptr,
                          nullptr);
    return box;
}

}  // namespace

Canvas::Canvas(HDC dc) : Canvas([dc] {
      gp::GpGraphics* graphics = nullptr;
      GdipCreateFromHDC(dc, &graphics);
      return GraphicsOwner(graphics);
  }()) {
    if (g_) GdipSetPageUnit(g_.get(), gp::UnitPixel);
}

Canvas::Canvas(GraphicsOwner graphics) : g_(std::move(graphics)) {
    if (!g_) return;
    GdipSetSmoothingMode(g_.get(), gp::SmoothingModeAntiAlias);
    GdipSetTextRenderingHint(g_.get(), gp::TextRenderingHintAntiAlias);
    GdipSetInterpolationMode(g_.get(), gp::InterpolationModeHighQualityBicubic);
}

Canvas::~Canvas() = default;

void Canvas::clear(Color color) {
    if (!g_) return;
    if (color.alpha() != 0xFF) {
        GdipGraphicsClear(g_.get(), color.argb);
        return;
    }
    // Wine's clear takes a slow path; an opaque colour filled over the
    // visible area replaces every pixel alike, at a fraction of the cost.
    withSavedState(
        [&] {
            GdipResetWorldTransform(g_.get());
            GdipSetSmoothingMode(g_.get(), gp::SmoothingModeNone);
        },
        [&] {
            gp::Rect visible{};
            GdipGetVisibleClipBoundsI(g_.get(), &visible);
            const auto brush = makeBrush(color);
            GdipFillRectangleI(g_.get(), brush.get(), visible.X - 1, visible.Y - 1, visible.Width + 2,
                               visible.Height + 2);
        });
}

void Canvas::fillRect(const Rect& r, Color color) {
    if (!g_) return;
    const auto brush = makeBrush(color);
    GdipFillRectangle(g_.get(), brush.get(), f(r.x), f(r.y), f(r.w), f(r.h));
}

void Canvas::strokeRect(const Rect& r, Color color, double width) {
    if (!g_) return;
    const auto pen = makePen(color, width);
    GdipDrawRectangle(g_.get(), pen.get(), f(r.x), f(r.y), f(r.w), f(r.h));
}

void Canvas::fillRoundedRect(const Rect& r, double radius, Color color) {
    if (!g_) return;
    const auto path = makeRoundedRectPath(r, radius);
    const auto brush = makeBrush(color);
    GdipFillPath(g_.get(), brush.get(), path.get());
}

void Canvas::strokeRoundedRect(const Rect& r, double radius, Color color, double width) {
    if (!g_) return;
    const auto path = makeRoundedRectPath(r, radius);
    const auto pen = makePen(color, width);
    GdipDrawPath(g_.get(), pen.get(), path.get());
}

void Canvas::drawLine(double x1, double y1, double x2, double y2, Color color, double width) {
    if (!g_) return;
    const auto pen = makePen(color, width);
    GdipDrawLine(g_.get(), pen.get(), f(x1), f(y1), f(x2), f(y2));
}

void Canvas::drawDashedLine(double x1, double y1, double x2, double y2, Color color, double width,
                            DashStyle dash) {
    if (!g_) return;
    const auto pen = makePen(color, width);
    GdipSetPenDashStyle(pen.get(), static_cast<gp::GpDashStyle>(dash));
    GdipDrawLine(g_.get(), pen.get(), f(x1), f(y1), f(x2), f(y2));
}

void Canvas::strokeDashedRect(const Rect& r, Color color, double width, DashStyle dash) {
    if (!g_) return;
    const auto pen = makePen(color, width);
    GdipSetPenDashStyle(pen.get(), static_cast<gp::GpDashStyle>(dash));
    GdipDrawRectangle(g_.get(), pen.get(), f(r.x), f(r.y), f(r.w), f(r.h));
}

void Canvas::polyline(std::span<const Point> points, Color color, double width, DashStyle dash) {
    if (points.size() < 2) return;
    const INT count = pointCount(points.size());
    if (!g_) return;
    const auto pen = makePen(color, width);
    GdipSetPenStartCap(pen.get(), gp::LineCapRound);
    GdipSetPenEndCap(pen.get(), gp::LineCapRound);
    GdipSetPenLineJoin(pen.get(), gp::LineJoinRound);
    if (dash != DashStyle::solid) GdipSetPenDashStyle(pen.get(), static_cast<gp::GpDashStyle>(dash));
    const auto converted = toPointF(points);
    GdipDrawLines(g_.get(), pen.get(), converted.data(), count);
}

void Canvas::fillPolygon(std::span<const Point> points, Color color) {
    if (points.size() < 3) return;
    const INT count = pointCount(points.size());
    if (!g_) return;
    const auto brush = makeBrush(color);
    const auto converted = toPointF(points);
    GdipFillPolygon(g_.get(), brush.get(), converted.data(), count, gp::FillModeAlternate);
}

void Canvas::fillEllipse(const Rect& r, Color color) {
    if (!g_) return;
    const auto brush = makeBrush(color);
    GdipFillEllipse(g_.get(), brush.get(), f(r.x), f(r.y), f(r.w), f(r.h));
}

void Canvas::fillPath(std::span<const VectorPath::Segment> segments, Color color) {
    if (segments.empty() || !g_) return;
    gp::GpPath* raw = nullptr;
    GdipCreatePath(gp::FillModeWinding, &raw);
    const PathOwner path(raw);
    gp::PointF current(0, 0);
    gp::PointF figureStart(0, 0);
    for (const auto& segment : segments) {
        std::visit(
            [&](const auto& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, VectorPath::Move>) {
                    GdipStartPathFigure(path.get());
                    current = figureStart = gp::PointF(f(s.to.x), f(s.to.y));
                } else if constexpr (std::is_same_v<S, VectorPath::Line>) {
                    const gp::PointF line[] = {current, gp::PointF(f(s.to.x), f(s.to.y))};
                    GdipAddPathLine2(path.get(), line, 2);
                    current = line[1];
                } else if constexpr (std::is_same_v<S, VectorPath::Cubic>) {
                    const gp::PointF curve[] = {current, gp::PointF(f(s.c1.x), f(s.c1.y)), gp::PointF(f(s.c2.x), f(s.c2.y)),
                                            gp::PointF(f(s.to.x), f(s.to.y))};
                    GdipAddPathBeziers(path.get(), curve, 4);
                    current = curve[3];
                } else {
                    GdipClosePathFigure(path.get());
                    // As in the path data, a figure drawn on without a move
                    // starts where the closed one began.
                    current = figureStart;
                }
            },
            segment);
    }
    const auto brush = makeBrush(color);
    GdipFillPath(g_.get(), brush.get(), path.get());
}

void Canvas::drawBitmap(std::span<const std::uint32_t> pixels, std::int64_t width, std::int64_t height,
                        const Rect& rect) {
    // The stride of 4 bytes a pixel must fit a signed 32-bit integer too.
    ZVR_REQUIRE(width <= std::numeric_limits<INT>::max() / 4 && height <= std::numeric_limits<INT>::max(),
                "Canvas::drawBitmap: bitmap size beyond the 32-bit range");
    const INT x = toInt(std::trunc(rect.x), "Canvas::drawBitmap: target x out of range");
    const INT y = toInt(std::trunc(rect.y), "Canvas::drawBitmap: target y out of range");
    const INT w = toInt(std::trunc(rect.w), "Canvas::drawBitmap: target width out of range");
    const INT h = toInt(std::trunc(rect.h), "Canvas::drawBitmap: target height out of range");
    if (width < 1 || height < 1 || static_cast<std::uint64_t>(pixels.size()) < static_cast<std::uint64_t>(width * height))
        return;
    if (!g_) return;
    gp::GpBitmap* raw = nullptr;
    // GDI+ only reads the pixels of a bitmap that is drawn, never writes them.
    GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), static_cast<INT>(4 * width),
                              PixelFormat32bppARGB,
                              reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(pixels.data())), &raw);
    const BitmapOwner bitmap(raw);
    if (!bitmap) return;
    GdipDrawImageRectI(g_.get(), bitmap.get(), x, y, w, h);
}

void Canvas::drawText(std::string_view text, const Rect& r, double size, Color color, bool bold, HAlign hAlign,
                      HAlign vAlign, std::string_view fontFamily, bool noWrap) {
    if (!g_) return;
    const auto font = makeFont(fontFamily, size, bold);
    if (!font) return;
    const auto format = makeFormat(noWrap);
    const std::wstring wide = Utf::toWide(text);
    gp::RectF layout(f(r.x), f(r.y), f(r.w), f(r.h));
    if (noWrap) {
        // Wine's GDI+ drops the glyphs that pass the layout box, no-clip and
        // no trimming notwithstanding: a line longer than its box is laid out
        // in one that holds it, where the alignment puts it as before. The
        // line is measured as measureText measures it, before any alignment.
        const gp::RectF box = measuredLine(g_.get(), wide, GraphemeClusters::count(text), font->font.get(), f(size),
                                           format.get());
        // A pixel to spare, as the drawer fits glyphs to a box in whole pixels.
        std::tie(layout.X, layout.Width) = grownSpan(r.x, r.w, box.Width + 1.0, hAlign);
        std::tie(layout.Y, layout.Height) = grownSpan(r.y, r.h, box.Height + 1.0, vAlign);
    }
    GdipSetStringFormatAlign(format.get(), static_cast<gp::StringAlignment>(hAlign));
    GdipSetStringFormatLineAlign(format.get(), static_cast<gp::StringAlignment>(vAlign));
    const auto brush = makeBrush(color);
    GdipDrawString(g_.get(), wide.data(), static_cast<INT>(wide.size()), font->font.get(), &layout, format.get(),
                   brush.get());
}

double Canvas::measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) {
    const std::size_t n = GraphemeClusters::count(text);
    const double fallback = static_cast<double>(n) * size * 0.75;
    const auto font = makeFont(fontFamily, size, bold);
    if (!font) return fallback;
    const auto format = makeFormat(true);
    const gp::RectF box = measuredLine(g_.get(), Utf::toWide(text), n, font->font.get(), f(size), format.get());
    return box.Width > 0 ? box.Width : fallback;
}

TextMeasurer::Span Canvas::measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size,
                                       bool bold, std::string_view fontFamily) {
    ZVR_REQUIRE(begin <= end && end <= text.size(), "Canvas::measureSpan: the part lies outside the text");
    const auto estimate = [&](std::string_view part) {
        return static_cast<double>(GraphemeClusters::count(part)) * size * 0.75;
    };
    const TextMeasurer::Span estimated{estimate(text.substr(0, begin)), estimate(text.substr(begin, end - begin))};
    const auto font = makeFont(fontFamily, size, bold);
    if (!font || !g_ || begin == end) return estimated;
    const std::wstring wide = Utf::toWide(text);
    const gp::CharacterRange range(static_cast<INT>(Utf::toWide(text.substr(0, begin)).size()),
                                   static_cast<INT>(Utf::toWide(text.substr(begin, end - begin)).size()));
    const auto format = makeFormat(true);
    GdipSetStringFormatMeasurableCharacterRanges(format.get(), 1, &range);
    const gp::REAL fsize = f(size);
    const gp::RectF layout(0, 0, (static_cast<gp::REAL>(GraphemeClusters::count(text)) + 4) * fsize * 4,
                           fsize * 4);
    gp::GpRegion* raw = nullptr;
    GdipCreateRegion(&raw);
    RegionOwner region(raw);
    if (!region) return estimated;
    gp::GpRegion* regions[] = {region.get()};
    if (GdipMeasureCharacterRanges(g_.get(), wide.data(), static_cast<INT>(wide.size()), font->font.get(), layout,
                                   format.get(), 1, regions) != gp::Ok)
        return estimated;
    gp::RectF bounds(0, 0, 0, 0);
    GdipGetRegionBounds(region.get(), g_.get(), &bounds);
    if (!(bounds.Width > 0)) return estimated;
    return {bounds.X, bounds.Width};
}

double Canvas::linePadding(double size) {
    // A sixth of the em at each end, as GDI+ pads every line that a format
    // other than the typographic one lays out.
    return size / 6;
}

Canvas::LineMetrics Canvas::lineMetrics(std::string_view text, double size, bool bold, std::string_view fontFamily) {
    const auto font = makeFont(fontFamily, size, bold);
    if (!font || !g_) return {size, size};
    const INT style = bold ? gp::FontStyleBold : gp::FontStyleRegular;
    UINT16 ascent = 0, em = 0;
    GdipGetCellAscent(font->family.get(), style, &ascent);
    GdipGetEmHeight(font->family.get(), style, &em);
    const auto format = makeFormat(true);
    const gp::RectF box =
        measuredLine(g_.get(), Utf::toWide(text), GraphemeClusters::count(text), font->font.get(), f(size), format.get());
    if (em == 0) return {box.Height, size};
    // Wine's GDI+ draws through a GDI font of whole device pixels and puts
    // the baseline the font's ascent, in whole pixels, below the line's
    // top: two families on one baseline must agree on that whole number,
    // not on their fractional ascents, or they part by a pixel.
    const double scale = deviceScaleY(g_.get());
    const double pixels = std::floor(std::floor(size * scale + 0.5) * ascent / em + 0.5);
    return {box.Height, pixels / scale};
}

void Canvas::setAntialias(bool on) {
    if (!g_) return;
    GdipSetSmoothingMode(g_.get(), on ? gp::SmoothingModeAntiAlias : gp::SmoothingModeNone);
}

void Canvas::setClip(const Rect& r) {
    const INT x = toInt(std::trunc(r.x), "Canvas::setClip: x out of range");
    const INT y = toInt(std::trunc(r.y), "Canvas::setClip: y out of range");
    const INT w = toInt(std::trunc(r.w), "Canvas::setClip: width out of range");
    const INT h = toInt(std::trunc(r.h), "Canvas::setClip: height out of range");
    if (!g_) return;
    GdipSetClipRectI(g_.get(), x, y, w, h, gp::CombineModeReplace);
}

void Canvas::resetClip() {
    if (!g_) return;
    GdipResetClip(g_.get());
}

void Canvas::withSavedState(const std::function<void()>& prepare, const std::function<void()>& body) {
    if (!g_) {
        // Nothing to save or restore; the body's own drawing does nothing.
        body();
        return;
    }
    gp::GraphicsState state = 0;
    GdipSaveGraphics(g_.get(), &state);
    struct Restore {
        gp::GpGraphics* graphics;
        gp::GraphicsState state;
        ~Restore() { GdipRestoreGraphics(graphics, state); }
    } restore{g_.get(), state};
    prepare();
    body();
}

void Canvas::withClip(const Rect& r, const std::function<void()>& body) {
    const INT x = toInt(std::floor(r.x), "Canvas::withClip: x out of range");
    const INT y = toInt(std::floor(r.y), "Canvas::withClip: y out of range");
    const INT w = toInt(std::ceil(r.w), "Canvas::withClip: width out of range");
    const INT h = toInt(std::ceil(r.h), "Canvas::withClip: height out of range");
    withSavedState([&] { GdipSetClipRectI(g_.get(), x, y, w, h, gp::CombineModeIntersect); }, body);
}

void Canvas::setTransform(double dx, double dy, double scale) {
    if (!g_) return;
    resetTransform();
    GdipTranslateWorldTransform(g_.get(), f(dx), f(dy), gp::MatrixOrderPrepend);
    GdipScaleWorldTransform(g_.get(), f(scale), f(scale), gp::MatrixOrderPrepend);
}

void Canvas::resetTransform() {
    if (!g_) return;
    GdipResetWorldTransform(g_.get());
    if (deviceScaleX_ != 1 || deviceScaleY_ != 1)
        GdipScaleWorldTransform(g_.get(), f(deviceScaleX_), f(deviceScaleY_), gp::MatrixOrderPrepend);
}

void Canvas::setDeviceScale(double pixelsPerUnitX, double pixelsPerUnitY) {
    const auto positive = [](double scale) { return std::isfinite(scale) && scale > 0; };
    ZVR_REQUIRE(positive(pixelsPerUnitX) && positive(pixelsPerUnitY), "Canvas: a device scale must be positive");
    deviceScaleX_ = pixelsPerUnitX;
    deviceScaleY_ = pixelsPerUnitY;
    resetTransform();
}

void Canvas::withScale(double sx, double sy, double centreX, double centreY, const std::function<void()>& body) {
    withSavedState(
        [&] {
            GdipTranslateWorldTransform(g_.get(), f(centreX), f(centreY), gp::MatrixOrderPrepend);
            GdipScaleWorldTransform(g_.get(), f(sx), f(sy), gp::MatrixOrderPrepend);
            GdipTranslateWorldTransform(g_.get(), f(-centreX), f(-centreY), gp::MatrixOrderPrepend);
        },
        body);
}
