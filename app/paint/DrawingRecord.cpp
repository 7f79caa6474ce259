/*
 * Records every drawing call as an Op instead of drawing it, and can later issue the calls again
 * on a real DrawTarget. Each recorded call gets a hash key (its arguments folded with the current
 * state key), its device-pixel bounds, and the transform and clip in force. State calls update
 * state_ and fold into its key. withClip and withScale save the state on pushes_ and bracket their
 * body with a push op and a pop op, which closeGroup links. replay(target) issues every call.
 * replay(target, area) needs a record that starts with an opaque clear, clips to the area and
 * skips calls that cannot show there.
 */
#include "app/paint/DrawingRecord.h"

#include "app/paint/PathHull.h"
#include "common/Trap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// A 64-bit FNV-1a over the bytes of the arguments, good enough that two
// different calls never share a key in practice.
class Hasher {
public:
    // One FNV-1a step per byte: xor the byte in, then multiply by the 64-bit prime. Returning
    // *this lets the record's calls chain their arguments into one value.
    Hasher& bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001B3ull;
        return *this;
    }
    Hasher& number(double v) {
        v += 0.0;  // -0.0 and 0.0 draw alike
        return bytes(&v, sizeof v);
    }
    Hasher& word(std::uint64_t v) { return bytes(&v, sizeof v); }
    Hasher& rect(const Rect& r) { return number(r.x).number(r.y).number(r.w).number(r.h); }
    // The length goes in before the bytes, so two texts hashed in a row, "ab" then "c", differ
    // from "a" then "bc".
    Hasher& text(std::string_view s) { return word(s.size()).bytes(s.data(), s.size()); }
    std::uint64_t value() const { return value_; }

private:
    // Every Hasher starts from the same value, so equal argument sequences always give equal keys.
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

// The pixels a device rectangle touches, as whole pixels.
Rect wholePixels(const Rect& r) {
    // Floors the near edges and ceils the far ones. For example, {1.5, 2.2, 3, 1} has far edges
    // 4.5 and 3.2, which gives {1, 2, 4, 2}.
    const double x0 = std::floor(r.x), y0 = std::floor(r.y);
    return {x0, y0, std::ceil(r.maxX()) - x0, std::ceil(r.maxY()) - y0};
}

// Rectangles that only touch or lie apart give Rect{}, which callers test with isEmpty.
Rect intersection(const Rect& a, const Rect& b) {
    const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// A zero or negative width or height counts as empty, which is also how overlaps reads an empty
// intersection.
bool isEmpty(const Rect& r) { return r.w <= 0 || r.h <= 0; }

bool overlaps(const Rect& a, const Rect& b) { return !isEmpty(intersection(a, b)); }

// An empty operand is ignored, so a fold that starts from Rect{}, as in bodyBounds, starts at its
// first non-empty rectangle.
Rect unite(const Rect& a, const Rect& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

// The smallest rectangle holding every point; an empty span gives Rect{}.
Rect pointBounds(std::span<const DrawTarget::Point> points) {
    if (points.empty()) return {};
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const auto& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A rectangle of no area still has a place: grown, it covers a hairline.
Rect lineBounds(double x1, double y1, double x2, double y2) {
    // Bounds for a line from (10, 5) to (4, 5) are {4, 5, 6, 0}; finishDrawing's margin then gives
    // them area.
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
}

// Where a text can put ink. A text that wraps is clipped to its rectangle.
// One that does not is the measured line placed as the alignments place it,
// which may run past the rectangle on either side; the line is at most 1.4
// sizes high, and an eighth of a size more on every side allows for glyphs
// that overhang their advance or reach past the line (fallback fonts among
// them).
Rect textBounds(const Rect& rect, double size, HAlign hAlign, HAlign vAlign, bool noWrap, double measured) {
    // Worked case with no wrap: size 10, measured width 40, rect {0, 0, 100, 20}, both alignments
    // centred. Then x = 50 − 20 = 30, the line is 14 high, y = 10 − 7 = 3, and growing by 1.25 on
    // each side gives {28.75, 1.75, 42.5, 16.5}.
    if (!noWrap) return rect;
    const double line = 1.4 * size, overhang = size / 8;
    // Centre puts the span's middle on the rectangle's middle, far puts its end on the rectangle's
    // end, and any other alignment starts at the rectangle's start.
    const auto place = [](double start, double length, double span, HAlign align) {
        if (align == HAlign::center) return start + length / 2 - span / 2;
        if (align == HAlign::far) return start + length - span;
        return start;
    };
    return Rect{place(rect.x, rect.w, measured, hAlign), place(rect.y, rect.h, line, vAlign), measured, line}.inset(
        -overhang, -overhang);
}

// Every pixel a body can touch: the union of what its calls touch.
Rect bodyBounds(const std::vector<DrawingRecord::Op>& ops, std::size_t push, std::size_t pop) {
    // Group ops are skipped because their bounds are the union of their own body, whose ops this
    // loop visits anyway.
    Rect bounds;
    for (std::size_t i = push + 1; i < pop; ++i)
        if (ops[i].kind != DrawingRecord::Kind::pushClip && ops[i].kind != DrawingRecord::Kind::pushScale)
            bounds = unite(bounds, ops[i].bounds);
    return bounds;
}

// The call alone decides every pixel of the area: an opaque fill that covers
// it wholly, within its clip.
bool coversArea(const DrawingRecord::Op& op, const Rect& area) {
    using Kind = DrawingRecord::Kind;
    // A call that is translucent, or whose clip leaves part of the area out, can let earlier ink
    // show, so it never counts as covering.
    if (op.color.alpha() != 0xFF || (op.clip && !op.clip->encloses(area))) return false;
    if (op.kind == Kind::clear) return true;
    // Only a clear, or a rectangle fill whose shape noteShape recorded (a uniform positive scale),
    // can cover. fillCovers decides whether that device shape contains the whole area.
    return (op.kind == Kind::fillRect || op.kind == Kind::fillRoundedRect) && op.shape && fillCovers(*op.shape, area);
}

// A stroke that passes the area by, though its bounds hold it.
bool strokeMissesArea(const DrawingRecord::Op& op, const Rect& area) {
    using Kind = DrawingRecord::Kind;
    const bool stroke =
        op.kind == Kind::strokeRect || op.kind == Kind::strokeRoundedRect || op.kind == Kind::strokeDashedRect;
    // Lines, polylines and other strokes are never treated as missing, since they have no recorded
    // shape.
    return stroke && op.shape && strokeMisses(*op.shape, op.deviceStroke, area);
}

// A device rectangle in the units of a call drawn under `t`.
Rect inCallerUnits(const DrawingRecord::Transform& t, const Rect& r) {
    // The inverse of toDevice: subtract the offset, then divide by the scale. With sx 2 and tx 10,
    // device x 30 is caller x 10. min and abs keep the result positive under a negative scale.
    const double x0 = (r.x - t.tx) / t.sx, x1 = (r.maxX() - t.tx) / t.sx;
    const double y0 = (r.y - t.ty) / t.sy, y1 = (r.maxY() - t.ty) / t.sy;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

// A filled or stroked rectangle cut down to `room` device pixels past the
// area: the edges it keeps are its own, and those it loses, with their
// corners' ink, lie too far out to touch the area's pixels, so these come
// out the same, for the cost of the area alone.
Rect cutToArea(const DrawingRecord::Op& op, const Rect& area, double room) {
    // Example with the identity transform: a fill of {0, 0, 1000, 1000}, area {100, 100, 10, 10}
    // and room 2 gives {98, 98, 14, 14}. A rectangle that misses the grown area is kept whole.
    const Rect cut = intersection(op.rect, inCallerUnits(op.transform, area.inset(-room, -room)));
    return isEmpty(cut) ? op.rect : cut;
}

}  // namespace

// The record keeps pointers to the measurer and the cache, so both must outlive it and any record
// it is moved into.
DrawingRecord::DrawingRecord(double width, double height, TextMeasurer& measurer, MeasureCache& cache)
    : width_(width), height_(height), measurer_(&measurer), cache_(&cache) {}

DrawingRecord::DrawingRecord(DrawingRecord&&) noexcept = default;
DrawingRecord& DrawingRecord::operator=(DrawingRecord&&) noexcept = default;
DrawingRecord::~DrawingRecord() = default;

bool DrawingRecord::startsOpaque() const {
    // areaReplayable_ turns false once setClip runs under a transform other than the identity, and
    // an empty record has no clear to start from.
    if (!areaReplayable_ || drawing_.empty()) return false;
    const Op& first = ops_[drawing_.front()];
    if (first.kind != Kind::clear || first.color.alpha() != 0xFF) return false;
    // Only anti-aliasing may have been set before it: a clip or transform
    // would keep the clear from reaching every pixel.
    for (std::size_t i = 0; i < drawing_.front(); ++i)
        if (ops_[i].kind != Kind::setAntialias) return false;
    return true;
}

// The returned reference is valid only until the next add, because emplace_back may move the ops.
// Each caller finishes its op first.
DrawingRecord::Op& DrawingRecord::add(Kind kind) {
    Op& op = ops_.emplace_back();
    op.kind = kind;
    return op;
}

// The endpoints go into numbers[0..3] and the stroke width into rect.w, which is where replayRange
// reads them back.
DrawingRecord::Op& DrawingRecord::addLine(Kind kind, double x1, double y1, double x2, double y2, Color color,
                                          double width) {
    Op& op = add(kind);
    op.color = color;
    op.numbers[0] = x1;
    op.numbers[1] = y1;
    op.numbers[2] = x2;
    op.numbers[3] = y2;
    op.rect.w = width;  // the stroke width
    return op;
}

// Must follow add directly, since the op is pushed onto drawing_ as the last element of ops_.
// Folding state_.key into the key makes the same call differ under another clip, transform or
// anti-aliasing setting. Example: a 2 px line from (10, 5) to (20, 5) with the identity transform
// has area {10, 5, 10, 0}, grown by 1 + 2 to {7, 2, 16, 6}, then cut to the canvas and the clip.
void DrawingRecord::finishDrawing(Op& op, std::uint64_t arguments, const Rect& area, double margin) {
    op.key = Hasher().word(arguments).word(state_.key).value();
    // Two pixels more than the geometry: anti-aliasing and pixel offsets
    // spread ink into the next pixel.
    Rect device = toDevice(area).inset(-margin - 2, -margin - 2);
    device = intersection(wholePixels(device), {0, 0, width_, height_});
    if (state_.clip) device = intersection(device, *state_.clip);
    op.bounds = device;
    op.transform = state_.transform;
    op.clip = state_.clip;
    drawing_.push_back(ops_.size() - 1);
}

// Under an uneven or non-positive scale no shape is kept. Then coversArea and strokeMissesArea
// answer false, and strokeRect is replayed uncut.
void DrawingRecord::noteShape(Op& op, const Rect& rect, double radius, double strokeWidth) {
    const Transform& t = state_.transform;
    if (t.sx != t.sy || t.sx <= 0) return;
    op.shape = RoundedShape{toDevice(rect), radius * t.sx};
    op.deviceStroke = strokeWidth * t.sx;
}

// The key chains each change onto the previous one, so it depends on the sequence of state calls
// and not only on the resulting state. A setClip followed by resetClip does not restore the
// earlier key.
void DrawingRecord::changeState(std::uint64_t change) { state_.key = Hasher().word(state_.key).word(change).value(); }

// The forward transform, x·sx + tx. min and abs keep the width and height non-negative when a
// scale is negative.
Rect DrawingRecord::toDevice(const Rect& r) const {
    const Transform& t = state_.transform;
    const double x0 = t.sx * r.x + t.tx, x1 = t.sx * r.maxX() + t.tx;
    const double y0 = t.sy * r.y + t.ty, y1 = t.sy * r.maxY() + t.ty;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

namespace {
// A measured text's key in the cache: the text, its font and its size.
std::string measureKey(std::string_view text, double size, bool bold, std::string_view fontFamily) {
    // The layout is text, a NUL, the font, a bold byte, then the raw bytes of the size. The NUL
    // keeps text "ab" with font "c" apart from "a" with "bc", unless a text itself holds a NUL.
    std::string key;
    key.reserve(text.size() + fontFamily.size() + 12);
    key.append(text).push_back('\0');
    key.append(fontFamily).push_back(bold ? '\1' : '\0');
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    return key;
}
}  // namespace

// A miss asks the wrapped measurer once and stores the answer. Because the cache is held by
// reference, records that share it share their measurements.
double DrawingRecord::measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) {
    std::string key = measureKey(text, size, bold, fontFamily);
    const auto found = cache_->widths.find(key);
    if (found != cache_->widths.end()) return found->second;
    const double width = measurer_->measureText(text, size, bold, fontFamily);
    cache_->widths.emplace(std::move(key), width);
    return width;
}

TextMeasurer::Span DrawingRecord::measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size,
                                              bool bold, std::string_view fontFamily) {
    // A span key is the text's key extended with the raw bytes of begin and end, so different
    // ranges of one text are kept apart.
    std::string key = measureKey(text, size, bold, fontFamily);
    key.append(reinterpret_cast<const char*>(&begin), sizeof begin);
    key.append(reinterpret_cast<const char*>(&end), sizeof end);
    const auto found = cache_->spans.find(key);
    if (found != cache_->spans.end()) return found->second;
    const Span span = measurer_->measureSpan(text, begin, end, size, bold, fontFamily);
    cache_->spans.emplace(std::move(key), span);
    return span;
}

void DrawingRecord::clear(Color color) {
    Op& op = add(Kind::clear);
    op.color = color;
    // A clear skips finishDrawing: its bounds do not depend on its arguments, the transform or the
    // clip.
    op.key = Hasher().word(static_cast<std::uint64_t>(Kind::clear)).word(color.argb).word(state_.key).value();
    // Every pixel, whatever the clip.
    op.bounds = {0, 0, std::ceil(width_), std::ceil(height_)};
    op.transform = state_.transform;
    op.clip = state_.clip;
    drawing_.push_back(ops_.size() - 1);
}

void DrawingRecord::fillRect(const Rect& rect, Color color) {
    Op& op = add(Kind::fillRect);
    op.rect = rect;
    op.color = color;
    // Each call kind starts its hash with its own word (1 to 13, with state changes at 20 to 26),
    // so two kinds with equal numbers never share arguments.
    finishDrawing(op, Hasher().word(1).rect(rect).word(color.argb).value(), rect, 0);
    noteShape(op, rect, 0, 0);
}

void DrawingRecord::strokeRect(const Rect& rect, Color color, double width) {
    Op& op = add(Kind::strokeRect);
    op.rect = rect;
    op.color = color;
    op.numbers[0] = width;
    // A stroke is centred on the rectangle's edge, so it reaches half its width outside; that half
    // width is the margin.
    finishDrawing(op, Hasher().word(2).rect(rect).word(color.argb).number(width).value(), rect, width / 2);
    noteShape(op, rect, 0, width);
}

void DrawingRecord::fillRoundedRect(const Rect& rect, double radius, Color color) {
    Op& op = add(Kind::fillRoundedRect);
    op.rect = rect;
    op.color = color;
    op.numbers[0] = radius;
    finishDrawing(op, Hasher().word(3).rect(rect).word(color.argb).number(radius).value(), rect, 0);
    noteShape(op, rect, radius, 0);
}

void DrawingRecord::strokeRoundedRect(const Rect& rect, double radius, Color color, double width) {
    Op& op = add(Kind::strokeRoundedRect);
    op.rect = rect;
    op.color = color;
    op.numbers[0] = radius;
    op.numbers[1] = width;
    finishDrawing(op, Hasher().word(4).rect(rect).word(color.argb).number(radius).number(width).value(), rect,
                  width / 2);
    noteShape(op, rect, radius, width);
}

void DrawingRecord::drawLine(double x1, double y1, double x2, double y2, Color color, double width) {
    Op& op = addLine(Kind::drawLine, x1, y1, x2, y2, color, width);
    finishDrawing(op,
                  Hasher().word(5).number(x1).number(y1).number(x2).number(y2).word(color.argb).number(width).value(),
                  lineBounds(x1, y1, x2, y2), width / 2);
}

void DrawingRecord::drawDashedLine(double x1, double y1, double x2, double y2, Color color, double width,
                                   DashStyle dash) {
    Op& op = addLine(Kind::drawDashedLine, x1, y1, x2, y2, color, width);
    op.dash = dash;
    finishDrawing(op,
                  Hasher()
                      .word(6)
                      .number(x1)
                      .number(y1)
                      .number(x2)
                      .number(y2)
                      .word(color.argb)
                      .number(width)
                      .word(static_cast<std::uint64_t>(dash))
                      .value(),
                  lineBounds(x1, y1, x2, y2), width / 2);
}

void DrawingRecord::strokeDashedRect(const Rect& rect, Color color, double width, DashStyle dash) {
    Op& op = add(Kind::strokeDashedRect);
    op.rect = rect;
    op.color = color;
    op.numbers[0] = width;
    op.dash = dash;
    finishDrawing(
        op, Hasher().word(7).rect(rect).word(color.argb).number(width).word(static_cast<std::uint64_t>(dash)).value(),
        rect, width / 2);
    noteShape(op, rect, 0, width);
}

void DrawingRecord::polyline(std::span<const Point> points, Color color, double width, DashStyle dash) {
    Op& op = add(Kind::polyline);
    // The points are copied, so the caller's span need not outlive the call.
    op.points.assign(points.begin(), points.end());
    op.color = color;
    op.numbers[0] = width;
    op.dash = dash;
    Hasher hash;
    hash.word(8).word(color.argb).number(width).word(static_cast<std::uint64_t>(dash)).word(points.size());
    for (const auto& p : points) hash.number(p.x).number(p.y);
    // Fewer than two points draw nothing visible, so the bounds are emptied. Area replay then
    // always skips such a polyline, while full replay still issues it.
    finishDrawing(op, hash.value(), points.size() < 2 ? Rect{} : pointBounds(points), width / 2);
    if (points.size() < 2) op.bounds = {};
}

void DrawingRecord::fillPolygon(std::span<const Point> points, Color color) {
    Op& op = add(Kind::fillPolygon);
    op.points.assign(points.begin(), points.end());
    op.color = color;
    Hasher hash;
    hash.word(9).word(color.argb).word(points.size());
    for (const auto& p : points) hash.number(p.x).number(p.y);
    finishDrawing(op, hash.value(), pointBounds(points), 0);
    // A polygon of fewer than three points encloses nothing, so its bounds are emptied in the same
    // way.
    if (points.size() < 3) op.bounds = {};
}

void DrawingRecord::fillEllipse(const Rect& rect, Color color) {
    Op& op = add(Kind::fillEllipse);
    op.rect = rect;
    op.color = color;
    finishDrawing(op, Hasher().word(10).rect(rect).word(color.argb).value(), rect, 0);
}

void DrawingRecord::fillPath(std::span<const VectorPath::Segment> segments, Color color) {
    Op& op = add(Kind::fillPath);
    op.segments.assign(segments.begin(), segments.end());
    op.color = color;
    Hasher hash;
    hash.word(11).word(color.argb).word(segments.size());
    // The segment kinds are hashed as well as their points, so a line and a curve through the same
    // points get different keys.
    for (const auto& segment : segments) hash.word(segment.index());
    forEachPathPoint(segments, [&](const Point& p) { hash.number(p.x).number(p.y); });
    std::optional<Rect> hull = pathHull(segments);
    // Drawing starts at (0, 0) when the path does not start with a move.
    if (hull && !std::holds_alternative<VectorPath::Move>(segments.front()))
        hull = unite(*hull, {0, 0, 0, 0});
    finishDrawing(op, hash.value(), hull.value_or(Rect{}), 0);
    // When pathHull finds no hull, the bounds are emptied, so area replay skips the path.
    if (!hull) op.bounds = {};
}

void DrawingRecord::drawBitmap(std::span<const std::uint32_t> pixels, std::int64_t width, std::int64_t height,
                               const Rect& rect) {
    Op& op = add(Kind::drawBitmap);
    // Every pixel is copied and hashed, so the cost of recording grows with the bitmap's size.
    op.pixels.assign(pixels.begin(), pixels.end());
    op.pixelWidth = width;
    op.pixelHeight = height;
    op.rect = rect;
    Hasher hash;
    hash.word(12).word(static_cast<std::uint64_t>(width)).word(static_cast<std::uint64_t>(height)).rect(rect);
    hash.bytes(pixels.data(), pixels.size_bytes());
    finishDrawing(op, hash.value(), rect, 0);
}

void DrawingRecord::drawText(std::string_view text, const Rect& rect, double size, Color color, bool bold,
                             HAlign hAlign, HAlign vAlign, std::string_view fontFamily, bool noWrap) {
    // Only text that does not wrap needs its width, for textBounds; wrapping text is bounded by
    // its rectangle.
    const double measured = noWrap ? measureText(text, size, bold, fontFamily) : 0;
    Op& op = add(Kind::drawText);
    op.text = std::string(text);
    op.fontFamily = std::string(fontFamily);
    op.rect = rect;
    op.numbers[0] = size;
    op.color = color;
    op.flag = bold;
    op.hAlign = hAlign;
    op.vAlign = vAlign;
    op.noWrap = noWrap;
    finishDrawing(op,
                  Hasher()
                      .word(13)
                      .text(text)
                      .text(fontFamily)
                      .rect(rect)
                      .number(size)
                      .word(color.argb)
                      .word(bold)
                      .word(static_cast<std::uint64_t>(hAlign))
                      .word(static_cast<std::uint64_t>(vAlign))
                      .word(noWrap)
                      .value(),
                  textBounds(rect, size, hAlign, vAlign, noWrap, measured), 0);
}

void DrawingRecord::setAntialias(bool on) {
    // Not a drawing call, so it has no bounds and is not added to drawing_. It changes only the
    // state key.
    add(Kind::setAntialias).flag = on;
    changeState(Hasher().word(20).word(on).value());
}

void DrawingRecord::setClip(const Rect& rect) {
    add(Kind::setClip).rect = rect;
    const Transform& t = state_.transform;
    // During area replay the clip's own units are intersected with the area's device pixels, and
    // the two agree only under the identity transform.
    if (t.sx != 1 || t.sy != 1 || t.tx != 0 || t.ty != 0) areaReplayable_ = false;
    // The clip is truncated to whole caller units before it is taken to device pixels, matching
    // the truncation that area replay applies.
    state_.clip = toDevice({std::trunc(rect.x), std::trunc(rect.y), std::trunc(rect.w), std::trunc(rect.h)});
    changeState(Hasher().word(21).rect(rect).value());
}

void DrawingRecord::resetClip() {
    add(Kind::resetClip);
    state_.clip.reset();
    changeState(22);
}

// Ends the group opened at `push`: the state before it comes back, and the
// opening call learns its pop and the bounds of what it holds.
void DrawingRecord::closeGroup(std::size_t push) {
    // The saved state includes the key, so calls after a group hash as if the group had not run.
    state_ = pushes_.back().second;
    pushes_.pop_back();
    const std::size_t pop = ops_.size();
    add(Kind::pop);
    // matchingPop lets replayRange skip a body, and compare its end with the covering call,
    // without scanning it.
    ops_[push].matchingPop = pop;
    ops_[push].bounds = bodyBounds(ops_, push, pop);
}

void DrawingRecord::withClip(const Rect& rect, const std::function<void()>& body) {
    const std::size_t push = ops_.size();
    add(Kind::pushClip).rect = rect;
    pushes_.emplace_back(push, state_);
    const Rect device = wholePixels(toDevice(
        {std::floor(rect.x), std::floor(rect.y), std::ceil(rect.w), std::ceil(rect.h)}));
    // A nested clip is intersected with the enclosing one, so clips only ever narrow.
    state_.clip = state_.clip ? intersection(*state_.clip, device) : device;
    changeState(Hasher().word(23).rect(rect).value());
    body();
    closeGroup(push);
}

void DrawingRecord::setTransform(double dx, double dy, double scale) {
    Op& op = add(Kind::setTransform);
    op.numbers[0] = dx;
    op.numbers[1] = dy;
    op.numbers[2] = scale;
    state_.transform = {scale, scale, dx, dy};
    changeState(Hasher().word(24).number(dx).number(dy).number(scale).value());
}

void DrawingRecord::resetTransform() {
    add(Kind::resetTransform);
    state_.transform = {};
    changeState(25);
}

void DrawingRecord::withScale(double sx, double sy, double centreX, double centreY,
                              const std::function<void()>& body) {
    const std::size_t push = ops_.size();
    Op& op = add(Kind::pushScale);
    op.numbers[0] = sx;
    op.numbers[1] = sy;
    op.numbers[2] = centreX;
    op.numbers[3] = centreY;
    pushes_.emplace_back(push, state_);
    // p is drawn at T(c + s · (p − c)).
    Transform& t = state_.transform;
    // Example with the identity transform, sx 2 and centre x 10: tx becomes 10·(1 − 2) = −10.
    // Point 10 stays at 10, and point 15 lands at 20, twice as far from the centre.
    t.tx += t.sx * centreX * (1 - sx);
    t.ty += t.sy * centreY * (1 - sy);
    t.sx *= sx;
    t.sy *= sy;
    changeState(Hasher().word(26).number(sx).number(sy).number(centreX).number(centreY).value());
    body();
    closeGroup(push);
}

// Issues every op with no area, so nothing is skipped or cut.
void DrawingRecord::replay(DrawTarget& target) const { replayRange(target, 0, ops_.size(), nullptr, 0); }

void DrawingRecord::replay(DrawTarget& target, const Rect& area) const {
    // An area replay paints only some of the calls, so pixels that no opaque call covers would
    // keep what the target held before.
    ZVR_REQUIRE(startsOpaque(), "DrawingRecord::replay: an area of a picture that does not start opaque");
    // What lies under the last call that covers the area wholly does not
    // show there. The opening clear covers every area.
    std::size_t from = drawing_.front();
    // Searching from the last call finds the latest cover, which leaves the fewest calls to draw.
    for (auto index = drawing_.rbegin(); index != drawing_.rend(); ++index)
        if (coversArea(ops_[*index], area)) {
            from = *index;
            break;
        }
    // The whole replay runs under the area's clip, so calls that are cut or drawn whole still
    // change no pixel outside it.
    target.withClip(area, [&] { replayRange(target, 0, ops_.size(), &area, from); });
}

void DrawingRecord::replayRange(DrawTarget& target, std::size_t begin, std::size_t end, const Rect* area,
                                std::size_t from) const {
    for (std::size_t i = begin; i < end; ++i) {
        const Op& op = ops_[i];
        // Only the covering call is replaced by this fill. Calls before it are skipped, while the
        // state calls before it still run.
        if (area != nullptr && i == from) {
            // An opaque fill just past the area's edges, clipped to it, gives
            // each of its pixels the covering call's colour, at a fraction of
            // the cost of the call's whole shape.
            target.fillRect(inCallerUnits(op.transform, area->inset(-1, -1)), op.color);
            continue;
        }
        // State calls ignore outside and always run, so calls after from see the same clip,
        // transform and anti-aliasing as in a full replay.
        const bool outside =
            area != nullptr && (i < from || !overlaps(op.bounds, *area) || strokeMissesArea(op, *area));
        // A group that closes before the covering call lies wholly under it, as does a group whose
        // bounds miss the area.
        const bool bodyOutside =
            area != nullptr && (op.matchingPop < from || !overlaps(op.bounds, *area));
        switch (op.kind) {
        case Kind::clear:
            if (!outside) target.clear(op.color);
            break;
        case Kind::fillRect:
            // A fill's ink ends at its edge, so 2 px of room is enough to keep the area's pixels
            // unchanged.
            if (!outside) target.fillRect(area != nullptr ? cutToArea(op, *area, 2) : op.rect, op.color);
            break;
        case Kind::strokeRect:
            // Under an uneven scale a stroke's reach is unknown, and it is drawn whole.
            if (!outside)
                target.strokeRect(area != nullptr && op.shape ? cutToArea(op, *area, op.deviceStroke + 3) : op.rect,
                                  op.color, op.numbers[0]);
            break;
        case Kind::fillRoundedRect:
            if (!outside) target.fillRoundedRect(op.rect, op.numbers[0], op.color);
            break;
        case Kind::strokeRoundedRect:
            if (!outside) target.strokeRoundedRect(op.rect, op.numbers[0], op.color, op.numbers[1]);
            break;
        case Kind::drawLine:
            if (!outside)
                target.drawLine(op.numbers[0], op.numbers[1], op.numbers[2], op.numbers[3], op.color, op.rect.w);
            break;
        case Kind::drawDashedLine:
            if (!outside)
                target.drawDashedLine(op.numbers[0], op.numbers[1], op.numbers[2], op.numbers[3], op.color,
                                      op.rect.w, op.dash);
            break;
        case Kind::strokeDashedRect:
            if (!outside) target.strokeDashedRect(op.rect, op.color, op.numbers[0], op.dash);
            break;
        case Kind::polyline:
            if (!outside) target.polyline(op.points, op.color, op.numbers[0], op.dash);
            break;
        case Kind::fillPolygon:
            if (!outside) target.fillPolygon(op.points, op.color);
            break;
        case Kind::fillEllipse:
            if (!outside) target.fillEllipse(op.rect, op.color);
            break;
        case Kind::fillPath:
            if (!outside) target.fillPath(op.segments, op.color);
            break;
        case Kind::drawBitmap:
            if (!outside) target.drawBitmap(op.pixels, op.pixelWidth, op.pixelHeight, op.rect);
            break;
        case Kind::drawText:
            if (!outside)
                target.drawText(op.text, op.rect, op.numbers[0], op.color, op.flag, op.hAlign, op.vAlign,
                                op.fontFamily, op.noWrap);
            break;
        case Kind::setAntialias:
            target.setAntialias(op.flag);
            break;
        case Kind::setClip:
            // Each setClip is intersected with the area, and resetClip goes back to the area, so
            // the area's clip is never widened.
            if (area != nullptr) {
                const Rect whole{std::trunc(op.rect.x), std::trunc(op.rect.y), std::trunc(op.rect.w),
                                 std::trunc(op.rect.h)};
                target.setClip(intersection(whole, *area));
            } else {
                target.setClip(op.rect);
            }
            break;
        case Kind::resetClip:
            if (area != nullptr)
                target.setClip(*area);
            else
                target.resetClip();
            break;
        case Kind::setTransform:
            target.setTransform(op.numbers[0], op.numbers[1], op.numbers[2]);
            break;
        case Kind::resetTransform:
            target.resetTransform();
            break;
        case Kind::pushClip:
            // A body's own state changes end with it, so a body wholly outside
            // the area can be left out, state and all.
            if (!bodyOutside)
                target.withClip(op.rect, [&] { replayRange(target, i + 1, op.matchingPop, area, from); });
            // The loop's own increment then steps past the pop, so the body is never visited
            // twice.
            i = op.matchingPop;
            break;
        case Kind::pushScale:
            if (!bodyOutside)
                target.withScale(op.numbers[0], op.numbers[1], op.numbers[2], op.numbers[3],
                                 [&] { replayRange(target, i + 1, op.matchingPop, area, from); });
            i = op.matchingPop;
            break;
        // A pop is reached only through a group's range end, and its push has already restored the
        // state.
        case Kind::pop:
            break;
        }
    }
}
