#include "app/paint/CanvasDrawTarget_win.h"

#include "core/text/L10n.h"

namespace {

std::string familyHolding(std::string_view text, std::string_view family) {
    return L10n::shared().fontHolding(text, family);
}

}  // namespace

double CanvasDrawTarget::measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) {
    return canvas_.measureText(text, size, bold, familyHolding(text, fontFamily));
}

TextMeasurer::Span CanvasDrawTarget::measureSpan(std::string_view text, std::size_t begin, std::size_t end,
                                                 double size, bool bold, std::string_view fontFamily) {
    return canvas_.measureSpan(text, begin, end, size, bold, familyHolding(text, fontFamily));
}

void CanvasDrawTarget::clear(Color color) { canvas_.clear(color); }
void CanvasDrawTarget::fillRect(const Rect& rect, Color color) { canvas_.fillRect(rect, color); }
void CanvasDrawTarget::strokeRect(const Rect& rect, Color color, double width) {
    canvas_.strokeRect(rect, color, width);
}
void CanvasDrawTarget::fillRoundedRect(const Rect& rect, double radius, Color color) {
    canvas_.fillRoundedRect(rect, radius, color);
}
void CanvasDrawTarget::strokeRoundedRect(const Rect& rect, double radius, Color color, double width) {
    canvas_.strokeRoundedRect(rect, radius, color, width);
}
void CanvasDrawTarget::drawLine(double x1, double y1, double x2, double y2, Color color, double width) {
    canvas_.drawLine(x1, y1, x2, y2, color, width);
}
void CanvasDrawTarget::drawDashedLine(double x1, double y1, double x2, double y2, Color color, double width,
                                      DashStyle dash) {
    canvas_.drawDashedLine(x1, y1, x2, y2, color, width, dash);
}
void CanvasDrawTarget::strokeDashedRect(const Rect& rect, Color color, double width, DashStyle dash) {
    canvas_.strokeDashedRect(rect, color, width, dash);
}
void CanvasDrawTarget::polyline(std::span<const Point> points, Color color, double width, DashStyle dash) {
    canvas_.polyline(points, color, width, dash);
}
void CanvasDrawTarget::fillPolygon(std::span<const Point> points, Color color) {
    canvas_.fillPolygon(points, color);
}
void CanvasDrawTarget::fillEllipse(const Rect& rect, Color color) { canvas_.fillEllipse(rect, color); }
void CanvasDrawTarget::fillPath(std::span<const VectorPath::Segment> segments, Color color) {
    canvas_.fillPath(segments, color);
}
void CanvasDrawTarget::drawBitmap(std::span<const std::uint32_t> pixels, std::int64_t width, std::int64_t height,
                                  const Rect& rect) {
    canvas_.drawBitmap(pixels, width, height, rect);
}
void CanvasDrawTarget::drawText(std::string_view text, const Rect& rect, double size, Color color, bool bold,
                                HAlign hAlign, HAlign vAlign, std::string_view fontFamily, bool noWrap) {
    canvas_.drawText(text, rect, size, color, bold, hAlign, vAlign, familyHolding(text, fontFamily), noWrap);
}
void CanvasDrawTarget::setAntialias(bool on) { canvas_.setAntialias(on); }
void CanvasDrawTarget::setClip(const Rect& rect) { canvas_.setClip(rect); }
void CanvasDrawTarget::resetClip() { canvas_.resetClip(); }
void CanvasDrawTarget::withClip(const Rect& rect, const std::function<void()>& body) {
    canvas_.withClip(rect, body);
}
void CanvasDrawTarget::setTransform(double dx, double dy, double scale) { canvas_.setTransform(dx, dy, scale); }
void CanvasDrawTarget::resetTransform() { canvas_.resetTransform(); }
void CanvasDrawTarget::withScale(double sx, double sy, double centreX, double centreY,
                                 const std::function<void()>& body) {
    canvas_.withScale(sx, sy, centreX, centreY, body);
}
