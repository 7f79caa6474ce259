#pragma once

#include "Win32Kit/Color.h"
#include "Win32Kit/GdiPlusOwners.h"
#include "Win32Kit/HAlign.h"
#include "Win32Kit/Rect.h"
#include "core/paths/VectorPath.h"
#include "core/ui/DashStyle.h"
#include "core/ui/TextMeasurer.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// The one drawing surface of the program, a thin layer over the GDI+ flat
// API. Every operation makes the pens, brushes, paths, fonts and formats it
// needs and releases them before it returns; nothing is cached. Coordinates
// are in the caller's units (device pixels unless a transform is set) and go
// to GDI+ as 32-bit floats. Anti-aliasing is on from the start.
//
// A canvas whose graphics object GDI+ could not make draws nothing. Values
// that end up in integer GDI+ arguments (clip and bitmap rectangles, bitmap
// sizes, point counts) must be finite and fit a signed 32-bit integer;
// anything else traps. UI thread only.
class Canvas {
public:
    using Point = VectorPath::Point;

    // Draws on a device context, a printer's or a window's. The page unit is
    // set to pixels: GDI+ would otherwise measure a printer page in 1/100 inch
    // and every page laid out in device pixels would come out several times
    // too large.
    explicit Canvas(HDC dc);

    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    // Replaces every pixel, alpha included.
    void clear(Color color);

    void fillRect(const Rect& rect, Color color);
    void strokeRect(const Rect& rect, Color color, double width);
    // Corner arcs of diameter 2 × radius; the radius is not limited to half
    // the width or height (larger ones overlap).
    void fillRoundedRect(const Rect& rect, double radius, Color color);
    void strokeRoundedRect(const Rect& rect, double radius, Color color, double width);

    void drawLine(double x1, double y1, double x2, double y2, Color color, double width);
    void drawDashedLine(double x1, double y1, double x2, double y2, Color color, double width, DashStyle dash);
    void strokeDashedRect(const Rect& rect, Color color, double width, DashStyle dash);

    // Round caps and joins. Fewer than 2 points draw nothing.
    void polyline(std::span<const Point> points, Color color, double width, DashStyle dash);
    // Alternate fill. Fewer than 3 points draw nothing.
    void fillPolygon(std::span<const Point> points, Color color);
    // The ellipse inscribed in the rectangle.
    void fillEllipse(const Rect& rect, Color color);
    // Non-zero winding fill; drawing starts at (0, 0) when the first segment
    // is not a move, and after a close at the start of the closed figure. An
    // empty list draws nothing.
    void fillPath(std::span<const VectorPath::Segment> segments, Color color);

    // 0xAARRGGBB pixels row by row from the top, scaled into the rectangle
    // (truncated to whole pixels). Draws nothing unless both sizes are at
    // least 1 and at least width × height pixels are given.
    void drawBitmap(std::span<const std::uint32_t> pixels, std::int64_t width, std::int64_t height,
                    const Rect& rect);

    // `size` is the em height in pixels. Without noWrap the text wraps at word
    // boundaries inside the rectangle and is clipped to it; with noWrap it is
    // one line that runs past the rectangle whole where it is longer. A font family that
    // is not installed draws nothing; there is no fallback family.
    void drawText(std::string_view text, const Rect& rect, double size, Color color, bool bold, HAlign hAlign,
                  HAlign vAlign, std::string_view fontFamily, bool noWrap);

    // The width in pixels of the text on one line. When the family cannot be
    // made or GDI+ measures nothing, an estimate: the number of user-perceived
    // characters × size × 0.75.
    double measureText(std::string_view text, double size, bool bold, std::string_view fontFamily);
    // Where text[begin, end) (byte offsets on character boundaries) lies
    // when the whole text is drawn on one line, left-aligned in a box from
    // x = 0, as GDI+ lays it out there: `x` includes the padding GDI+ puts
    // before a text, `width` is the part's own extent. Without a font the
    // estimate of measureText for the text before the part and the part.
    TextMeasurer::Span measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size,
                                   bool bold, std::string_view fontFamily);

    // What GDI+ puts before and after the glyphs of every line it measures
    // or draws (counted in measureText's width).
    static double linePadding(double size);
    // How GDI+ lays out one line of the text in the family under the
    // current transform: the height of the line it aligns in a rectangle,
    // and the baseline's depth below the line's top, a whole number of
    // device pixels as the drawn glyphs have it. Without a font a line of
    // the em height, with its baseline at the bottom.
    struct LineMetrics {
        double height = 0;
        double ascent = 0;
        bool operator==(const LineMetrics&) const = default;
    };
    LineMetrics lineMetrics(std::string_view text, double size, bool bold, std::string_view fontFamily);

    void setAntialias(bool on);

    // Replaces the clip by the rectangle truncated to whole pixels.
    void setClip(const Rect& rect);
    void resetClip();
    // Runs the body with the clip intersected by the rectangle, x and y
    // rounded down, width and height rounded up. The whole graphics state
    // (clip, transform, settings) is restored afterwards, also what the body
    // changed.
    void withClip(const Rect& rect, const std::function<void()>& body);

    // Replaces the world transform: a point p is drawn at (p × scale + (dx,
    // dy)) × the device scale.
    void setTransform(double dx, double dy, double scale);
    // The transform of scale 1 at (0, 0).
    void resetTransform();
    // Device pixels per unit on each axis under every transform from now on
    // (1 at the start), and the transform reset: a picture laid out in the
    // pixels of one device draws into an image of a lower resolution.
    void setDeviceScale(double pixelsPerUnitX, double pixelsPerUnitY);
    // Runs the body with points drawn at centre + s × (p − centre); the whole
    // graphics state is restored afterwards.
    void withScale(double sx, double sy, double centreX, double centreY, const std::function<void()>& body);

private:
    friend class OffscreenBitmap;

    // Takes over a graphics object (may be null) and applies the settings
    // every canvas starts with.
    explicit Canvas(GraphicsOwner graphics);

    void withSavedState(const std::function<void()>& prepare, const std::function<void()>& body);

    GraphicsOwner g_;
    double deviceScaleX_ = 1;
    double deviceScaleY_ = 1;
};
