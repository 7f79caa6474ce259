#pragma once

#include "Win32Kit/Canvas.h"
#include "app/paint/DrawTarget.h"

// The kit's GDI+ canvas as a draw target: every call is handed on unchanged,
// but that a text's CJK characters are measured and drawn in the Chinese
// language file's family whatever family the text names, run by run on the
// baseline of the named family (TextRunLine), which keeps the rest. The
// Latin UI font has no CJK glyphs, and Wine's GDI+ squeezes those the
// system lends it from a linked font to the Latin font's average character
// width. A wrapped text longer than one line is drawn whole in the family
// that holds all its characters.
class CanvasDrawTarget final : public DrawTarget {
public:
    explicit CanvasDrawTarget(Canvas& canvas) : canvas_(canvas) {}

    Canvas& canvas() { return canvas_; }

    double measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) override;
    Span measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size, bool bold,
                     std::string_view fontFamily) override;
    void clear(Color color) override;
    void fillRect(const Rect& rect, Color color) override;
    void strokeRect(const Rect& rect, Color color, double width) override;
    void fillRoundedRect(const Rect& rect, double radius, Color color) override;
    void strokeRoundedRect(const Rect& rect, double radius, Color color, double width) override;
    void drawLine(double x1, double y1, double x2, double y2, Color color, double width) override;
    void drawDashedLine(double x1, double y1, double x2, double y2, Color color, double width,
                        DashStyle dash) override;
    void strokeDashedRect(const Rect& rect, Color color, double width, DashStyle dash) override;
    void polyline(std::span<const Point> points, Color color, double width, DashStyle dash) override;
    void fillPolygon(std::span<const Point> points, Color color) override;
    void fillEllipse(const Rect& rect, Color color) override;
    void fillPath(std::span<const VectorPath::Segment> segments, Color color) override;
    void drawBitmap(std::span<const std::uint32_t> pixels, std::int64_t width, std::int64_t height,
                    const Rect& rect) override;
    void drawText(std::string_view text, const Rect& rect, double size, Color color, bool bold, HAlign hAlign,
                  HAlign vAlign, std::string_view fontFamily, bool noWrap) override;
    void setAntialias(bool on) override;
    void setClip(const Rect& rect) override;
    void resetClip() override;
    void withClip(const Rect& rect, const std::function<void()>& body) override;
    void setTransform(double dx, double dy, double scale) override;
    void resetTransform() override;
    void withScale(double sx, double sy, double centreX, double centreY,
                   const std::function<void()>& body) override;

private:
    Canvas& canvas_;
};
