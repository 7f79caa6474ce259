#include "app/paint/Picture.h"

#include "app/paint/PathHull.h"
#include "app/paint/TextInk.h"
#include "common/Trap.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// A 64-bit FNV-1a over the bytes of the arguments, good enough that two
// different calls never share a key in practice.
class Hasher {
public:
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
    Hasher& point(const DrawTarget::Point& p) { return number(p.x).number(p.y); }
    Hasher& text(std::string_view s) { return word(s.size()).bytes(s.data(), s.size()); }
    Hasher& dash(DashStyle d) { return word(static_cast<std::uint64_t>(d)); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

// The pixels a device rectangle touches, as whole pixels.
Rect wholePixels(const Rect& r) {
    const double x0 = std::floor(r.x), y0 = std::floor(r.y);
    return {x0, y0, std::ceil(r.maxX()) - x0, std::ceil(r.maxY()) - y0};
}

// The canvas's clips are whole units of the caller.
Rect truncated(const Rect& r) { return {std::trunc(r.x), std::trunc(r.y), std::trunc(r.w), std::trunc(r.h)}; }

template <typename Call>
bool holds(const Picture::Entry& entry) {
    return std::holds_alternative<Call>(entry.call);
}

// Every pixel a body can touch: the union of what its calls touch.
Rect bodyBounds(const std::vector<Picture::Entry>& entries, std::size_t push, std::size_t pop) {
    Rect bounds;
    for (std::size_t i = push + 1; i < pop; ++i)
        if (!holds<Picture::PushClip>(entries[i]) && !holds<Picture::PushScale>(entries[i]))
            bounds = bounds.united(entries[i].bounds);
    return bounds;
}

// The opaque colour a fill gives every pixel it covers wholly, if any.
std::optional<Color> opaqueFill(const Picture::Call& call) {
    Color color;
    if (const auto* clear = std::get_if<Picture::Clear>(&call))
        color = clear->color;
    else if (const auto* fill = std::get_if<Picture::FillRect>(&call))
        color = fill->color;
    else if (const auto* rounded = std::get_if<Picture::FillRoundedRect>(&call))
        color = rounded->color;
    else
        return std::nullopt;
    if (color.alpha() != 0xFF) return std::nullopt;
    return color;
}

// The call alone decides every pixel of the area: an opaque fill that covers
// it wholly, within its clip.
bool coversArea(const Picture::Entry& entry, const Rect& area) {
    if (!opaqueFill(entry.call) || (entry.clip && !entry.clip->encloses(area))) return false;
    if (holds<Picture::Clear>(entry)) return true;
    return entry.shape && fillCovers(*entry.shape, area);
}

// A stroke that passes the area by, though its bounds hold it.
bool strokeMissesArea(const Picture::Entry& entry, const Rect& area) {
    const bool stroke = holds<Picture::StrokeRect>(entry) || holds<Picture::StrokeRoundedRect>(entry) ||
                        holds<Picture::StrokeDashedRect>(entry);
    return stroke && entry.shape && strokeMisses(*entry.shape, entry.deviceStroke, area);
}

// A device rectangle in the units of a call drawn under `t`.
Rect inCallerUnits(const Picture::Transform& t, const Rect& r) {
    const double x0 = (r.x - t.tx) / t.sx, x1 = (r.maxX() - t.tx) / t.sx;
    const double y0 = (r.y - t.ty) / t.sy, y1 = (r.maxY() - t.ty) / t.sy;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

// A filled or stroked rectangle cut down to `room` device pixels past the
// area: the edges it keeps are its own, and those it loses, with their
// corners' ink, lie too far out to touch the area's pixels, so these come
// out the same, for the cost of the area alone.
Rect cutToArea(const Rect& rect, const Picture::Entry& entry, const Rect& area, double room) {
    const Rect cut = rect.intersection(inCallerUnits(entry.transform, area.inset(-room, -room)));
    return cut.isEmpty() ? rect : cut;
}

// A measured text's key in the cache: the text, its font and its size.
std::string measureKey(std::string_view text, double size, bool bold, std::string_view fontFamily) {
    std::string key;
    key.reserve(text.size() + fontFamily.size() + 12);
    key.append(text).push_back('\0');
    key.append(fontFamily).push_back(bold ? '\1' : '\0');
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    return key;
}

}  // namespace

// Draws a range of the picture on a target; within an area, the calls
// outside it are left out, and the drawing calls before `from`, where the
// one at `from` covers the area, fills just the area.
class Picture::Replay {
public:
    Replay(const Picture& picture, DrawTarget& target, const Rect* area, std::size_t from)
        : picture_(picture),
          target_(target),
          area_(area),
          from_(from),
          reach_(area != nullptr ? *area : Rect{0, 0, std::ceil(picture.width_), std::ceil(picture.height_)}) {}

    void range(std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) i = entry(i);
    }

    // Draws one drawing call as it was kept; within an area, the rectangle
    // calls are cut down to what the area needs.
    void operator()(const Clear& c) { target_.clear(c.color); }
    void operator()(const FillRect& c) {
        target_.fillRect(area_ != nullptr ? cutToArea(c.rect, *current_, *area_, 2) : c.rect, c.color);
    }
    void operator()(const StrokeRect& c) {
        // Under an uneven scale a stroke's reach is unknown, and it is drawn whole.
        const bool cut = area_ != nullptr && current_->shape;
        target_.strokeRect(cut ? cutToArea(c.rect, *current_, *area_, current_->deviceStroke + 3) : c.rect, c.color,
                           c.width);
    }
    void operator()(const FillRoundedRect& c) { target_.fillRoundedRect(c.rect, c.radius, c.color); }
    void operator()(const StrokeRoundedRect& c) { target_.strokeRoundedRect(c.rect, c.radius, c.color, c.width); }
    void operator()(const Line& c) { target_.drawLine(c.from.x, c.from.y, c.to.x, c.to.y, c.color, c.width); }
    void operator()(const DashedLine& c) {
        target_.drawDashedLine(c.from.x, c.from.y, c.to.x, c.to.y, c.color, c.width, c.dash);
    }
    void operator()(const StrokeDashedRect& c) { target_.strokeDashedRect(c.rect, c.color, c.width, c.dash); }
    void operator()(const Polyline& c) { target_.polyline(c.points, c.color, c.width, c.dash); }
    void operator()(const FillPolygon& c) { target_.fillPolygon(c.points, c.color); }
    void operator()(const FillEllipse& c) { target_.fillEllipse(c.rect, c.color); }
    void operator()(const FillPath& c) { target_.fillPath(c.segments, c.color); }
    void operator()(const Bitmap& c) { target_.drawBitmap(c.pixels, c.width, c.height, c.rect); }
    void operator()(const Text& c) {
        target_.drawText(c.text, c.rect, c.size, c.color, c.bold, c.hAlign, c.vAlign, c.fontFamily, c.noWrap);
    }
    // The graphics state, always.
    void operator()(const SetAntialias& c) { target_.setAntialias(c.on); }
    void operator()(const SetClip& c) {
        if (area_ != nullptr)
            target_.setClip(truncated(c.rect).intersection(*area_));
        else
            target_.setClip(c.rect);
    }
    void operator()(const ResetClip&) {
        if (area_ != nullptr)
            target_.setClip(*area_);
        else
            target_.resetClip();
    }
    void operator()(const SetTransform& c) { target_.setTransform(c.dx, c.dy, c.scale); }
    void operator()(const ResetTransform&) { target_.resetTransform(); }
    // A body's own state changes end with it, so a body wholly outside the
    // area can be left out, state and all.
    void operator()(const PushClip& c) {
        target_.withClip(c.rect, [&, at = index_] { range(at + 1, picture_.entries_[at].matchingPop); });
    }
    void operator()(const PushScale& c) {
        target_.withScale(c.sx, c.sy, c.centreX, c.centreY,
                          [&, at = index_] { range(at + 1, picture_.entries_[at].matchingPop); });
    }
    void operator()(const Pop&) {}

private:
    // Replays the entry at `i`; the index of the last entry it took.
    std::size_t entry(std::size_t i) {
        const Entry& e = picture_.entries_[i];
        current_ = &e;
        index_ = i;
        if (area_ != nullptr && i == from_) {
            // An opaque fill just past the area's edges, clipped to it, gives
            // each of its pixels the covering call's colour, at a fraction of
            // the cost of the call's whole shape.
            target_.fillRect(inCallerUnits(e.transform, area_->inset(-1, -1)), *opaqueFill(e.call));
            return i;
        }
        const bool push = holds<PushClip>(e) || holds<PushScale>(e);
        if (area_ != nullptr && (e.isDrawing() || push) &&
            ((push ? e.matchingPop : i) < from_ || !e.bounds.overlaps(*area_) ||
             (e.isDrawing() && strokeMissesArea(e, *area_))))
            return push ? e.matchingPop : i;
        if (e.isDrawing())
            drawClipped(e);
        else
            std::visit(*this, e.call);
        return push ? e.matchingPop : i;
    }

    // Every drawing call is drawn clipped to its bounds, in the whole picture
    // and in an area alike, so that a pixel outside the bounds never gets the
    // call's ink, whatever the canvas does: the bounds are a promise, not an
    // estimate. Within an area that the bounds hold, its clip does that.
    void drawClipped(const Entry& e) {
        if (e.bounds.encloses(reach_))
            std::visit(*this, e.call);
        else
            // Whole units of the caller, which the canvas's clip takes as they are.
            target_.withClip(wholePixels(inCallerUnits(e.transform, e.bounds)), [&] { std::visit(*this, e.call); });
    }

    const Picture& picture_;
    DrawTarget& target_;
    const Rect* area_;
    std::size_t from_;
    // What the replay may touch: its area, or the whole picture.
    Rect reach_;
    const Entry* current_ = nullptr;
    std::size_t index_ = 0;
};

Picture::Picture(double width, double height, TextMeasurer& measurer, MeasureCache& cache)
    : width_(width), height_(height), measurer_(&measurer), cache_(&cache) {}

Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;
Picture::~Picture() = default;

bool Picture::startsOpaque() const {
    if (!areaReplayable_ || drawing_.empty()) return false;
    const Entry& first = entries_[drawing_.front()];
    if (!holds<Clear>(first) || !opaqueFill(first.call)) return false;
    // Only anti-aliasing may have been set before it: a clip or transform
    // would keep the clear from reaching every pixel.
    for (std::size_t i = 0; i < drawing_.front(); ++i)
        if (!holds<SetAntialias>(entries_[i])) return false;
    return true;
}

Picture::Entry& Picture::draw(Call call, std::uint64_t arguments, const Rect& ink, double reach) {
    Entry& entry = entries_.emplace_back();
    entry.call = std::move(call);
    entry.key = Hasher().word(arguments).word(state_.key).value();
    // Two device pixels more than the geometry: anti-aliasing and pixel
    // offsets spread ink into the next pixel.
    Rect device = toDevice(ink.inset(-reach, -reach)).inset(-2, -2);
    device = wholePixels(device).intersection({0, 0, width_, height_});
    if (state_.clip) device = device.intersection(*state_.clip);
    entry.bounds = device;
    entry.transform = state_.transform;
    entry.clip = state_.clip;
    drawing_.push_back(entries_.size() - 1);
    return entry;
}

void Picture::noteShape(Entry& entry, const Rect& rect, double radius, double strokeWidth) {
    const Transform& t = state_.transform;
    if (t.sx != t.sy || t.sx <= 0) return;
    entry.shape = RoundedShape{toDevice(rect), radius * t.sx};
    entry.deviceStroke = strokeWidth * t.sx;
}

void Picture::changeState(Call call, std::uint64_t change) {
    entries_.emplace_back().call = std::move(call);
    state_.key = Hasher().word(state_.key).word(change).value();
}

// Runs a withClip or withScale body: the state before it comes back after
// it, and the push learns its pop and the bounds of what it holds.
void Picture::group(Call push, std::uint64_t change, const std::function<void()>& body) {
    const std::size_t at = entries_.size();
    const State before = state_;
    changeState(std::move(push), change);
    body();
    state_ = before;
    const std::size_t pop = entries_.size();
    entries_.emplace_back().call = Pop{};
    entries_[at].matchingPop = pop;
    entries_[at].bounds = bodyBounds(entries_, at, pop);
}

Rect Picture::toDevice(const Rect& r) const {
    const Transform& t = state_.transform;
    const double x0 = t.sx * r.x + t.tx, x1 = t.sx * r.maxX() + t.tx;
    const double y0 = t.sy * r.y + t.ty, y1 = t.sy * r.maxY() + t.ty;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

double Picture::measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) {
    std::string key = measureKey(text, size, bold, fontFamily);
    const auto found = cache_->widths.find(key);
    if (found != cache_->widths.end()) return found->second;
    const double width = measurer_->measureText(text, size, bold, fontFamily);
    cache_->widths.emplace(std::move(key), width);
    return width;
}

TextMeasurer::Span Picture::measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size,
                                        bool bold, std::string_view fontFamily) {
    std::string key = measureKey(text, size, bold, fontFamily);
    key.append(reinterpret_cast<const char*>(&begin), sizeof begin);
    key.append(reinterpret_cast<const char*>(&end), sizeof end);
    const auto found = cache_->spans.find(key);
    if (found != cache_->spans.end()) return found->second;
    const Span span = measurer_->measureSpan(text, begin, end, size, bold, fontFamily);
    cache_->spans.emplace(std::move(key), span);
    return span;
}

void Picture::clear(Color color) {
    Entry& entry = entries_.emplace_back();
    entry.call = Clear{color};
    entry.key = Hasher().word(0).word(color.argb).word(state_.key).value();
    // Every pixel, whatever the clip.
    entry.bounds = {0, 0, std::ceil(width_), std::ceil(height_)};
    entry.transform = state_.transform;
    entry.clip = state_.clip;
    drawing_.push_back(entries_.size() - 1);
}

void Picture::fillRect(const Rect& rect, Color color) {
    Entry& entry = draw(FillRect{rect, color}, Hasher().word(1).rect(rect).word(color.argb).value(), rect, 0);
    noteShape(entry, rect, 0, 0);
}

void Picture::strokeRect(const Rect& rect, Color color, double width) {
    Entry& entry = draw(StrokeRect{rect, color, width},
                        Hasher().word(2).rect(rect).word(color.argb).number(width).value(), rect, width / 2);
    noteShape(entry, rect, 0, width);
}

void Picture::fillRoundedRect(const Rect& rect, double radius, Color color) {
    Entry& entry = draw(FillRoundedRect{rect, radius, color},
                        Hasher().word(3).rect(rect).word(color.argb).number(radius).value(),
                        outlineExtent({rect, radius}), 0);
    noteShape(entry, rect, radius, 0);
}

void Picture::strokeRoundedRect(const Rect& rect, double radius, Color color, double width) {
    Entry& entry = draw(StrokeRoundedRect{rect, radius, color, width},
                        Hasher().word(4).rect(rect).word(color.argb).number(radius).number(width).value(),
                        outlineExtent({rect, radius}), width / 2);
    noteShape(entry, rect, radius, width);
}

void Picture::drawLine(double x1, double y1, double x2, double y2, Color color, double width) {
    const Point from{x1, y1}, to{x2, y2};
    draw(Line{from, to, color, width}, Hasher().word(5).point(from).point(to).word(color.argb).number(width).value(),
         Rect::spanning(from, to), width / 2);
}

void Picture::drawDashedLine(double x1, double y1, double x2, double y2, Color color, double width, DashStyle dash) {
    const Point from{x1, y1}, to{x2, y2};
    draw(DashedLine{from, to, color, width, dash},
         Hasher().word(6).point(from).point(to).word(color.argb).number(width).dash(dash).value(),
         Rect::spanning(from, to), width / 2);
}

void Picture::strokeDashedRect(const Rect& rect, Color color, double width, DashStyle dash) {
    Entry& entry = draw(StrokeDashedRect{rect, color, width, dash},
                        Hasher().word(7).rect(rect).word(color.argb).number(width).dash(dash).value(), rect,
                        width / 2);
    noteShape(entry, rect, 0, width);
}

void Picture::polyline(std::span<const Point> points, Color color, double width, DashStyle dash) {
    Hasher hash;
    hash.word(8).word(color.argb).number(width).dash(dash).word(points.size());
    for (const auto& p : points) hash.point(p);
    // The canvas draws nothing of fewer than two points.
    Entry& entry = draw(Polyline{{points.begin(), points.end()}, color, width, dash}, hash.value(),
                        pointHull(points).value_or(Rect{}), width / 2);
    if (points.size() < 2) entry.bounds = {};
}

void Picture::fillPolygon(std::span<const Point> points, Color color) {
    Hasher hash;
    hash.word(9).word(color.argb).word(points.size());
    for (const auto& p : points) hash.point(p);
    Entry& entry =
        draw(FillPolygon{{points.begin(), points.end()}, color}, hash.value(), pointHull(points).value_or(Rect{}), 0);
    if (points.size() < 3) entry.bounds = {};
}

void Picture::fillEllipse(const Rect& rect, Color color) {
    draw(FillEllipse{rect, color}, Hasher().word(10).rect(rect).word(color.argb).value(), rect, 0);
}

void Picture::fillPath(std::span<const VectorPath::Segment> segments, Color color) {
    Hasher hash;
    hash.word(11).word(color.argb).word(segments.size());
    for (const auto& segment : segments) hash.word(segment.index());
    forEachPathPoint(segments, [&](const Point& p) { hash.point(p); });
    std::optional<Rect> hull = pathHull(segments);
    // Drawing starts at (0, 0) when the path does not start with a move.
    if (hull && !std::holds_alternative<VectorPath::Move>(segments.front())) hull = hull->including({0, 0});
    Entry& entry = draw(FillPath{{segments.begin(), segments.end()}, color}, hash.value(), hull.value_or(Rect{}), 0);
    if (!hull) entry.bounds = {};
}

void Picture::drawBitmap(std::span<const std::uint32_t> pixels, std::int64_t width, std::int64_t height,
                         const Rect& rect) {
    Hasher hash;
    hash.word(12).word(static_cast<std::uint64_t>(width)).word(static_cast<std::uint64_t>(height)).rect(rect);
    hash.bytes(pixels.data(), pixels.size_bytes());
    // The canvas draws a bitmap at whole units of the caller.
    draw(Bitmap{{pixels.begin(), pixels.end()}, width, height, rect}, hash.value(), truncated(rect), 0);
}

void Picture::drawText(std::string_view text, const Rect& rect, double size, Color color, bool bold, HAlign hAlign,
                       HAlign vAlign, std::string_view fontFamily, bool noWrap) {
    const Rect ink = textInk(text, rect, size, bold, hAlign, vAlign, fontFamily, noWrap, *this);
    const std::uint64_t arguments = Hasher()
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
                                        .value();
    draw(Text{std::string(text), rect, size, color, bold, hAlign, vAlign, std::string(fontFamily), noWrap}, arguments,
         ink, 0);
}

void Picture::setAntialias(bool on) { changeState(SetAntialias{on}, Hasher().word(20).word(on).value()); }

// An area is device pixels: a clip replaced by it under a transform would
// land elsewhere.
void Picture::noteClipReplaced() {
    const Transform& t = state_.transform;
    if (t.sx != 1 || t.sy != 1 || t.tx != 0 || t.ty != 0) areaReplayable_ = false;
}

void Picture::setClip(const Rect& rect) {
    noteClipReplaced();
    state_.clip = toDevice(truncated(rect));
    changeState(SetClip{rect}, Hasher().word(21).rect(rect).value());
}

void Picture::resetClip() {
    noteClipReplaced();
    state_.clip.reset();
    changeState(ResetClip{}, 22);
}

void Picture::withClip(const Rect& rect, const std::function<void()>& body) {
    group(PushClip{rect}, Hasher().word(23).rect(rect).value(), [&] {
        const Rect device =
            wholePixels(toDevice({std::floor(rect.x), std::floor(rect.y), std::ceil(rect.w), std::ceil(rect.h)}));
        state_.clip = state_.clip ? state_.clip->intersection(device) : device;
        body();
    });
}

void Picture::setTransform(double dx, double dy, double scale) {
    state_.transform = {scale, scale, dx, dy};
    changeState(SetTransform{dx, dy, scale}, Hasher().word(24).number(dx).number(dy).number(scale).value());
}

void Picture::resetTransform() {
    state_.transform = {};
    changeState(ResetTransform{}, 25);
}

void Picture::withScale(double sx, double sy, double centreX, double centreY, const std::function<void()>& body) {
    group(PushScale{sx, sy, centreX, centreY},
          Hasher().word(26).number(sx).number(sy).number(centreX).number(centreY).value(), [&] {
              // p is drawn at T(c + s · (p − c)).
              Transform& t = state_.transform;
              t.tx += t.sx * centreX * (1 - sx);
              t.ty += t.sy * centreY * (1 - sy);
              t.sx *= sx;
              t.sy *= sy;
              body();
          });
}

void Picture::replay(DrawTarget& target) const { Replay(*this, target, nullptr, 0).range(0, entries_.size()); }

void Picture::replay(DrawTarget& target, const Rect& area) const {
    ZVR_REQUIRE(startsOpaque(), "Picture::replay: an area of a picture that does not start opaque");
    // What lies under the last call that covers the area wholly does not
    // show there. The opening clear covers every area.
    std::size_t from = drawing_.front();
    for (auto index = drawing_.rbegin(); index != drawing_.rend(); ++index)
        if (coversArea(entries_[*index], area)) {
            from = *index;
            break;
        }
    target.withClip(area, [&] { Replay(*this, target, &area, from).range(0, entries_.size()); });
}
