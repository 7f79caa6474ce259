#pragma once

#include "core/paths/VectorPath.h"
#include "core/ui/Color.h"
#include "core/ui/DashStyle.h"
#include "core/ui/HAlign.h"
#include "core/ui/Rect.h"
#include "core/ui/TextMeasurer.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// What the views, the chart painter, the LCD and the report draw on. The
// Windows program hands them the kit's GDI+ canvas through CanvasDrawTarget;
// native tests hand them a Picture and read back its calls. The
// operations and their meaning are the canvas's own (Win32Kit/Canvas.h).
class DrawTarget : public TextMeasurer {
public:
    using Point = VectorPath::Point;

    virtual void clear(Color color) = 0;

    virtual void fillRect(const Rect& rect, Color color) = 0;
    virtual void strokeRect(const Rect& rect, Color color, double width) = 0;
    virtual void fillRoundedRect(const Rect& rect, double radius, Color color) = 0;
    virtual void strokeRoundedRect(const Rect& rect, double radius, Color color, double width) = 0;

    virtual void drawLine(double x1, double y1, double x2, double y2, Color color, double width) = 0;
    virtual void drawDashedLine(double x1, double y1, double x2, double y2, Color color, double width,
                                DashStyle dash) = 0;
    virtual void strokeDashedRect(const Rect& rect, Color color, double width, DashStyle dash) = 0;

    virtual void polyline(std::span<const Point> points, Color color, double width, DashStyle dash) = 0;
    virtual void fillPolygon(std::span<const Point> points, Color color) = 0;
    virtual void fillEllipse(const Rect& rect, Color color) = 0;
    virtual void fillPath(std::span<const VectorPath::Segment> segments, Color color) = 0;

    virtual void drawBitmap(std::span<const std::uint32_t> pixels, std::int64_t width, std::int64_t height,
                            const Rect& rect) = 0;

    virtual void drawText(std::string_view text, const Rect& rect, double size, Color color, bool bold,
                          HAlign hAlign, HAlign vAlign, std::string_view fontFamily, bool noWrap) = 0;

    virtual void setAntialias(bool on) = 0;

    virtual void setClip(const Rect& rect) = 0;
    virtual void resetClip() = 0;
    virtual void withClip(const Rect& rect, const std::function<void()>& body) = 0;

    virtual void setTransform(double dx, double dy, double scale) = 0;
    virtual void resetTransform() = 0;
    virtual void withScale(double sx, double sy, double centreX, double centreY,
                           const std::function<void()>& body) = 0;
};
