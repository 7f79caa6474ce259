/*
 * Records each DrawTarget call as a Call entry instead of drawing, so tests can read back the
 * operations in order. Every draw method goes through add, which stamps the current clip depth,
 * and then fills the extra fields its operation uses. Arguments with no field of their own are
 * packed into rect, width or points, as each method shows. Text measurement goes to the test's
 * measurer when one is set, else to the estimate, and adds the configured padding.
 */
#include "app/paint/RecordingDrawTarget.h"

#include "app/paint/PathHull.h"

#include <utility>

// The returned reference points into calls_ and holds only until the next add pushes again, so
// each caller fills its extra fields at once. clipDepth takes the depth at the moment of the call:
// a withClip entry gets its enclosing depth, and the calls inside its body get one more.
RecordingDrawTarget::Call& RecordingDrawTarget::add(std::string op, Rect rect, std::optional<Color> color,
                                                    double width) {
    Call call;
    call.op = std::move(op);
    call.rect = rect;
    call.color = color;
    call.width = width;
    call.clipDepth = depth_;
    calls_.push_back(std::move(call));
    return calls_.back();
}

// Returns copies, so the result stays usable after more drawing or a reset.
std::vector<RecordingDrawTarget::Call> RecordingDrawTarget::callsOf(std::string_view op) const {
    std::vector<Call> out;
    for (const auto& call : calls_)
        if (call.op == op) out.push_back(call);
    return out;
}

std::vector<std::string> RecordingDrawTarget::texts() const {
    std::vector<std::string> out;
    for (const auto& call : calls_)
        if (call.op == "drawText") out.push_back(call.text);
    return out;
}

// Empty text gets no padding. Any other text gains padding_ × size at both ends: a padding of 1/6
// at size 12 adds 2 × 2 = 4 to the bare width.
double RecordingDrawTarget::measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) {
    const double bare = measurer().measureText(text, size, bold, fontFamily);
    return text.empty() ? bare : bare + 2 * padding_ * size;
}

TextMeasurer::Span RecordingDrawTarget::measureSpan(std::string_view text, std::size_t begin, std::size_t end,
                                                    double size, bool bold, std::string_view fontFamily) {
    // Only the leading pad moves the span. With a padding of 1/6 at size 12, a bare x of 10
    // becomes 12, while the width stays bare.
    const Span bare = measurer().measureSpan(text, begin, end, size, bold, fontFamily);
    return {padding_ * size + bare.x, bare.width};
}

void RecordingDrawTarget::clear(Color color) { add("clear", {}, color); }
void RecordingDrawTarget::fillRect(const Rect& rect, Color color) { add("fillRect", rect, color); }
void RecordingDrawTarget::strokeRect(const Rect& rect, Color color, double width) {
    add("strokeRect", rect, color, width);
}
void RecordingDrawTarget::fillRoundedRect(const Rect& rect, double radius, Color color) {
    // The radius goes in width here. strokeRoundedRect instead keeps width for the stroke and
    // stores the radius as the single point (radius, radius).
    add("fillRoundedRect", rect, color, radius);
}
void RecordingDrawTarget::strokeRoundedRect(const Rect& rect, double radius, Color color, double width) {
    add("strokeRoundedRect", rect, color, width).points = {{radius, radius}};
}
void RecordingDrawTarget::drawLine(double x1, double y1, double x2, double y2, Color color, double width) {
    // w and h hold the deltas, so they are negative for lines that run left or up.
    add("drawLine", {x1, y1, x2 - x1, y2 - y1}, color, width);
}
void RecordingDrawTarget::drawDashedLine(double x1, double y1, double x2, double y2, Color color, double width,
                                         DashStyle dash) {
    add("drawDashedLine", {x1, y1, x2 - x1, y2 - y1}, color, width).dash = dash;
}
void RecordingDrawTarget::strokeDashedRect(const Rect& rect, Color color, double width, DashStyle dash) {
    add("strokeDashedRect", rect, color, width).dash = dash;
}
void RecordingDrawTarget::polyline(std::span<const Point> points, Color color, double width, DashStyle dash) {
    auto& call = add("polyline", {}, color, width);
    call.dash = dash;
    call.points.assign(points.begin(), points.end());
}
void RecordingDrawTarget::fillPolygon(std::span<const Point> points, Color color) {
    add("fillPolygon", {}, color).points.assign(points.begin(), points.end());
}
void RecordingDrawTarget::fillEllipse(const Rect& rect, Color color) { add("fillEllipse", rect, color); }
void RecordingDrawTarget::fillPath(std::span<const VectorPath::Segment> segments, Color color) {
    // width carries the segment count. When pathHull yields no hull, the rect is a default Rect.
    add("fillPath", pathHull(segments).value_or(Rect{}), color, static_cast<double>(segments.size()));
}
void RecordingDrawTarget::drawBitmap(std::span<const std::uint32_t>, std::int64_t width, std::int64_t height,
                                     const Rect& rect) {
    // Only the bitmap's pixel size is kept, as the single point (width, height).
    add("drawBitmap", rect).points = {{static_cast<double>(width), static_cast<double>(height)}};
}
void RecordingDrawTarget::drawText(std::string_view text, const Rect& rect, double size, Color color, bool bold,
                                   HAlign hAlign, HAlign vAlign, std::string_view fontFamily, bool noWrap) {
    auto& call = add("drawText", rect, color, size);
    call.text = std::string(text);
    call.fontFamily = std::string(fontFamily);
    call.bold = bold;
    call.noWrap = noWrap;
    call.hAlign = hAlign;
    call.vAlign = vAlign;
}
// The flag is stored in width as 1 or 0.
void RecordingDrawTarget::setAntialias(bool on) { add("setAntialias", {}, std::nullopt, on ? 1 : 0); }
void RecordingDrawTarget::setClip(const Rect& rect) { add("setClip", rect); }
void RecordingDrawTarget::resetClip() { add("resetClip"); }
void RecordingDrawTarget::withClip(const Rect& rect, const std::function<void()>& body) {
    add("withClip", rect);
    // Calls made inside body are stamped one level deeper, and the depth goes back to its value
    // after body.
    ++depth_;
    body();
    --depth_;
}
void RecordingDrawTarget::setTransform(double dx, double dy, double scale) {
    // The single scale fills both w and h.
    add("setTransform", {dx, dy, scale, scale});
}
void RecordingDrawTarget::resetTransform() { add("resetTransform"); }
void RecordingDrawTarget::withScale(double sx, double sy, double centreX, double centreY,
                                    const std::function<void()>& body) {
    // rect holds the centre in x and y and the factors sx and sy in w and h.
    add("withScale", {centreX, centreY, sx, sy});
    ++depth_;
    body();
    --depth_;
}
