#pragma once

#include "app/paint/PathHull.h"
#include "app/paint/ShapeCoverage.h"
#include "app/tests/RecordedCalls.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Pixels without a renderer: every recorded call paints the pixels its
// geometry reaches with a value that mixes the call (operation, arguments,
// graphics state) into what lay there, as blending would. Two pictures with
// equal cells met the same calls in the same order at every pixel, so a
// real canvas would show them alike; a stale or doubly drawn pixel shows.
class CallRaster {
public:
    CallRaster(int width, int height) : width_(width), height_(height), cells_(std::size_t(width) * height, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t at(int x, int y) const { return cells_[std::size_t(y) * width_ + x]; }

    // Paints the calls of one paint, starting from a fresh graphics state.
    // It reads the calls' arguments alone, never what the picture worked
    // out of them.
    void paint(const RecordedCalls& calls) {
        State state;
        std::vector<State> saved;
        for (const Picture::Entry& entry : calls.picture().entries()) apply(entry.call, state, saved);
    }

    // The first pixel where the two differ, as "x, y".
    friend std::optional<std::string> firstDifference(const CallRaster& a, const CallRaster& b) {
        if (a.width_ != b.width_ || a.height_ != b.height_) return "the sizes";
        for (int y = 0; y < a.height_; ++y)
            for (int x = 0; x < a.width_; ++x)
                if (a.at(x, y) != b.at(x, y)) return std::to_string(x) + ", " + std::to_string(y);
        return std::nullopt;
    }

private:
    struct State {
        double sx = 1, sy = 1, tx = 0, ty = 0;
        std::optional<Rect> clip;
        bool antialias = true;
    };

    static std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h * 0xFF51AFD7ED558CCDull;
    }
    static std::uint64_t bits(double v) {
        v += 0.0;
        std::uint64_t out;
        static_assert(sizeof out == sizeof v);
        __builtin_memcpy(&out, &v, sizeof out);
        return out;
    }

    Rect toDevice(const State& s, const Rect& r) const {
        const double x0 = s.sx * r.x + s.tx, x1 = s.sx * r.maxX() + s.tx;
        const double y0 = s.sy * r.y + s.ty, y1 = s.sy * r.maxY() + s.ty;
        return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    }

    static Rect intersect(const Rect& a, const Rect& b) {
        const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
        return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
    }

    static Rect hull(const std::vector<DrawTarget::Point>& points) {
        if (points.empty()) return {};
        double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
        for (const auto& p : points) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // How much of the pixel the device rectangle covers, to within the
    // round-off of a rectangle cut elsewhere, which no canvas shows.
    static double share(const Rect& device, const Rect& pixel) {
        const Rect common = intersect(device, pixel);
        return std::round(common.w * common.h * 1e9) / 1e9;
    }

    // The distances from the pixel's centre to those edges of the device
    // rectangle that a stroke `width` wide reaches it from.
    static std::uint64_t nearEdges(const Rect& r, double width, const Rect& pixel) {
        const double px = pixel.midX(), py = pixel.midY(), reach = width / 2 + 1.5;
        const auto toSegment = [&](double ax, double ay, double bx, double by) {
            const double cx = std::clamp(px, std::min(ax, bx), std::max(ax, bx));
            const double cy = std::clamp(py, std::min(ay, by), std::max(ay, by));
            return std::hypot(px - cx, py - cy);
        };
        const double distances[] = {toSegment(r.x, r.y, r.maxX(), r.y), toSegment(r.maxX(), r.y, r.maxX(), r.maxY()),
                                    toSegment(r.x, r.maxY(), r.maxX(), r.maxY()), toSegment(r.x, r.y, r.x, r.maxY())};
        std::uint64_t signature = 0x57E0CE;
        for (double d : distances)
            if (d <= reach) signature += mix(0xD15, bits(std::round(d * 1e9) / 1e9));
        return signature;
    }

    // Where a text puts ink as Wine's GDI+ draws it: a line at each line
    // break, and every line of a wrapped text, past its rectangle too; a
    // line 1.2 sizes high.
    Rect textReach(const Picture::Text& call) {
        const Rect& r = call.rect;
        if (call.text.empty()) return {};
        const double size = call.size;
        const auto measure = [&](std::string_view s) { return measurer_.measureText(s, size, call.bold, call.fontFamily); };
        std::vector<std::string_view> paragraphs;
        for (std::string_view rest = call.text;;) {
            const auto end = rest.find('\n');
            paragraphs.push_back(rest.substr(0, end));
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        const bool wraps = !call.noWrap && r.w > 0;
        double widest = 0;
        int lines = 0;
        for (std::string_view paragraph : paragraphs) {
            widest = std::max(widest, measure(paragraph));
            if (!wraps) {
                ++lines;
                continue;
            }
            // Greedy, a word that does not fit its line starting the next, a
            // word wider than a line broken between its characters.
            std::string line;
            ++lines;
            for (std::size_t start = 0; start <= paragraph.size();) {
                std::size_t end = std::min(paragraph.find(' ', start), paragraph.size());
                const std::string word(paragraph.substr(start, end - start));
                start = end + 1;
                if (word.empty()) continue;
                const std::string longer = line.empty() ? word : line + " " + word;
                if (measure(longer) <= r.w) {
                    line = longer;
                    continue;
                }
                if (!line.empty()) ++lines;
                line = word;
                const auto next = [&](std::size_t at) {
                    do ++at;
                    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80);
                    return at;
                };
                while (measure(line) > r.w && next(0) < line.size()) {
                    std::size_t fits = next(0);
                    while (fits < line.size() && measure(line.substr(0, next(fits))) <= r.w) fits = next(fits);
                    line.erase(0, fits);
                    ++lines;
                }
            }
        }
        const double w = wraps ? r.w : widest, h = 1.2 * size * lines;
        const auto place = [](double start, double length, double span, HAlign align) {
            if (align == HAlign::center) return start + length / 2 - span / 2;
            if (align == HAlign::far) return start + length - span;
            return start;
        };
        return {wraps ? r.x : place(r.x, r.w, w, call.hAlign), place(r.y, r.h, h, call.vAlign), w, h};
    }

    // A call's arguments as the raster reads them: the rectangle it fills
    // or strokes, where it puts ink, and the numbers that place it.
    struct Drawn {
        Rect rect;   // the rectangle of a rectangle call, a path's hull; else none
        Rect reach;  // where it puts ink, in the caller's units
        std::vector<double> numbers;
        double radius = 0, stroke = 0;
        std::optional<Color> color;
        std::string_view text, fontFamily;
        std::uint64_t flags = 0;
        const std::vector<DrawTarget::Point>* points = nullptr;
    };

    static std::uint64_t dashBits(DashStyle dash) { return static_cast<std::uint64_t>(dash) << 5; }

    // Corners wider than half a side draw arcs that reach past the
    // rectangle by what they pass it.
    static Rect roundedReach(const Rect& r, double radius, double stroke) {
        const double dx = std::max(0.0, 2 * std::abs(radius) - r.w), dy = std::max(0.0, 2 * std::abs(radius) - r.h);
        return r.inset(-dx - stroke / 2, -dy - stroke / 2);
    }

    Drawn drawn(const Picture::Call& call) {
        Drawn d;
        d.color = RecordedCalls::colorOf(call);
        const auto line = [&](DrawTarget::Point a, DrawTarget::Point b, double width) {
            const Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
            d.reach = r.inset(-width / 2, -width / 2);
            d.numbers = {a.x, a.y, b.x, b.y, width};
        };
        if (const auto* c = std::get_if<Picture::FillRect>(&call)) {
            d.rect = d.reach = c->rect;
        } else if (const auto* c = std::get_if<Picture::StrokeRect>(&call)) {
            d.rect = c->rect;
            d.stroke = c->width;
            d.reach = c->rect.inset(-c->width / 2, -c->width / 2);
            d.numbers = {c->width};
        } else if (const auto* c = std::get_if<Picture::StrokeDashedRect>(&call)) {
            d.rect = c->rect;
            d.stroke = c->width;
            d.reach = c->rect.inset(-c->width / 2, -c->width / 2);
            d.numbers = {c->rect.x, c->rect.y, c->rect.w, c->rect.h, c->width};
            d.flags = dashBits(c->dash);
        } else if (const auto* c = std::get_if<Picture::FillRoundedRect>(&call)) {
            d.rect = c->rect;
            d.radius = c->radius;
            d.reach = roundedReach(c->rect, c->radius, 0);
            d.numbers = {c->rect.x, c->rect.y, c->rect.w, c->rect.h, c->radius};
        } else if (const auto* c = std::get_if<Picture::StrokeRoundedRect>(&call)) {
            d.rect = c->rect;
            d.radius = c->radius;
            d.stroke = c->width;
            d.reach = roundedReach(c->rect, c->radius, c->width);
            d.numbers = {c->rect.x, c->rect.y, c->rect.w, c->rect.h, c->radius, c->width};
        } else if (const auto* c = std::get_if<Picture::Line>(&call)) {
            line(c->from, c->to, c->width);
        } else if (const auto* c = std::get_if<Picture::DashedLine>(&call)) {
            line(c->from, c->to, c->width);
            d.flags = dashBits(c->dash);
        } else if (const auto* c = std::get_if<Picture::Polyline>(&call)) {
            d.reach = c->points.size() < 2 ? Rect{} : hull(c->points).inset(-c->width / 2, -c->width / 2);
            d.numbers = {c->width};
            d.flags = dashBits(c->dash);
            d.points = &c->points;
        } else if (const auto* c = std::get_if<Picture::FillPolygon>(&call)) {
            d.reach = c->points.size() < 3 ? Rect{} : hull(c->points);
            d.points = &c->points;
        } else if (const auto* c = std::get_if<Picture::FillEllipse>(&call)) {
            d.rect = d.reach = c->rect;
            d.numbers = {c->rect.x, c->rect.y, c->rect.w, c->rect.h};
        } else if (const auto* c = std::get_if<Picture::FillPath>(&call)) {
            d.rect = d.reach = pathHull(c->segments).value_or(Rect{});
            d.numbers = {d.rect.x, d.rect.y, d.rect.w, d.rect.h, static_cast<double>(c->segments.size())};
        } else if (const auto* c = std::get_if<Picture::Bitmap>(&call)) {
            const Rect& r = c->rect;
            d.rect = r;
            d.reach = {std::trunc(r.x), std::trunc(r.y), std::trunc(r.w), std::trunc(r.h)};
            d.numbers = {r.x, r.y, r.w, r.h, static_cast<double>(c->width), static_cast<double>(c->height)};
        } else if (const auto* c = std::get_if<Picture::Text>(&call)) {
            d.reach = textReach(*c);
            d.numbers = {c->rect.x, c->rect.y, c->rect.w, c->rect.h, c->size};
            d.text = c->text;
            d.fontFamily = c->fontFamily;
            d.flags = (c->bold ? 1 : 0) | static_cast<std::uint64_t>(c->hAlign) << 1 |
                      static_cast<std::uint64_t>(c->vAlign) << 3 | (c->noWrap ? 1 << 10 : 0);
        }
        return d;
    }

    void apply(const Picture::Call& call, State& state, std::vector<State>& saved) {
        if (const auto* c = std::get_if<Picture::PushClip>(&call)) {
            saved.push_back(state);
            const Rect& r = c->rect;
            const Rect whole = toDevice(state, {std::floor(r.x), std::floor(r.y), std::ceil(r.w), std::ceil(r.h)});
            state.clip = state.clip ? intersect(*state.clip, whole) : whole;
            return;
        }
        if (const auto* c = std::get_if<Picture::PushScale>(&call)) {
            saved.push_back(state);
            state.tx += state.sx * c->centreX * (1 - c->sx);
            state.ty += state.sy * c->centreY * (1 - c->sy);
            state.sx *= c->sx;
            state.sy *= c->sy;
            return;
        }
        if (std::holds_alternative<Picture::Pop>(call)) {
            state = saved.back();
            saved.pop_back();
            return;
        }
        if (const auto* c = std::get_if<Picture::SetAntialias>(&call)) return void(state.antialias = c->on);
        if (const auto* c = std::get_if<Picture::SetClip>(&call)) {
            const Rect& r = c->rect;
            state.clip = toDevice(state, {std::trunc(r.x), std::trunc(r.y), std::trunc(r.w), std::trunc(r.h)});
            return;
        }
        if (std::holds_alternative<Picture::ResetClip>(call)) return void(state.clip.reset());
        if (const auto* c = std::get_if<Picture::SetTransform>(&call))
            return void(state = State{c->scale, c->scale, c->dx, c->dy, state.clip, state.antialias});
        if (std::holds_alternative<Picture::ResetTransform>(call))
            return void(state = State{1, 1, 0, 0, state.clip, state.antialias});

        const Drawn d = drawn(call);
        const bool clear = std::holds_alternative<Picture::Clear>(call);
        const bool roundedFill = std::holds_alternative<Picture::FillRoundedRect>(call);
        // A rectangle fill gives each pixel what only the pixel's share of
        // the rectangle decides, whatever the rectangle's far edges.
        const bool rectangleFill = std::holds_alternative<Picture::FillRect>(call);
        // And a stroked one what only the edges within its reach decide.
        const bool rectangleStroke = std::holds_alternative<Picture::StrokeRect>(call);
        std::uint64_t value = mix(0xCA11, call.index());
        if (!rectangleFill && !rectangleStroke) {
            for (double v : d.numbers) value = mix(value, bits(v));
            for (double v : {state.sx, state.sy, state.tx, state.ty}) value = mix(value, bits(v));
        }
        value = mix(value, d.color ? d.color->argb : 1);
        value = mix(value, std::hash<std::string_view>{}(d.text));
        value = mix(value, std::hash<std::string_view>{}(d.fontFamily));
        value = mix(value, d.flags | (state.antialias ? 1 << 9 : 0));
        if (d.points != nullptr)
            for (const auto& p : *d.points) value = mix(mix(value, bits(p.x)), bits(p.y));

        Rect device = clear ? Rect{0, 0, double(width_), double(height_)} : toDevice(state, d.reach);
        if (state.clip) device = intersect(device, *state.clip);
        // Nothing to draw (an empty text, a polyline of one point) puts no
        // ink, wherever a transform moves its empty rectangle to.
        if (device.w <= 0 || device.h <= 0) return;
        // An edge on a pixel boundary, say a clip's, comes back from origin
        // plus size a hair past it; that hair reaches no pixel.
        constexpr double hair = 1e-9;
        const int x0 = std::max(0, static_cast<int>(std::floor(device.x + hair)));
        const int y0 = std::max(0, static_cast<int>(std::floor(device.y + hair)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(device.maxX() - hair)));
        const int y1 = std::min(height_, static_cast<int>(std::ceil(device.maxY() - hair)));
        // A clear replaces every pixel, and so does an opaque rectangle fill
        // where it covers a pixel whole; any other call blends with them. A
        // rounded rectangle counts as covering a pixel, and a stroke as
        // passing one by, as safely as a real renderer's anti-aliasing allows.
        const bool opaque = d.color && d.color->alpha() == 0xFF && (clear || rectangleFill || roundedFill);
        const std::uint64_t replaced = mix(0x0A9A0E, opaque ? d.color->argb : 0);
        const Rect full = clear ? device : intersect(device, toDevice(state, d.rect));
        const bool even = state.sx == state.sy && state.sx > 0;
        const bool stroke = rectangleStroke || std::holds_alternative<Picture::StrokeDashedRect>(call) ||
                            std::holds_alternative<Picture::StrokeRoundedRect>(call);
        const RoundedShape shape{toDevice(state, d.rect), d.radius * state.sx};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                auto& cell = cells_[std::size_t(y) * width_ + x];
                const Rect pixel{double(x), double(y), 1, 1};
                if (stroke && even && strokeMisses(shape, d.stroke * state.sx, pixel)) continue;
                const bool covered = opaque && x >= full.x && x + 1 <= full.maxX() && y >= full.y &&
                                     y + 1 <= full.maxY() && (!roundedFill || (even && fillCovers(shape, pixel)));
                const std::uint64_t here = rectangleFill     ? mix(value, bits(share(full, pixel)))
                                           : rectangleStroke ? mix(value, nearEdges(shape.rect, d.stroke * state.sx, pixel))
                                                             : value;
                cell = covered ? replaced : clear ? here : mix(cell, here);
            }
    }

    int width_;
    int height_;
    std::vector<std::uint64_t> cells_;
    EstimatedTextMeasurer measurer_;
};
