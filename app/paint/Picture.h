#pragma once

#include "app/paint/DrawTarget.h"
#include "app/paint/ShapeCoverage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

// A picture: a draw target that keeps every call of a paint with its
// arguments, so that one paint can be compared with the next and drawn
// again, whole or within an area. Each drawing call gets a key (its
// arguments and the graphics state it draws in: clips, transforms,
// anti-aliasing) and its bounds on the device: the pixels it may touch,
// which it is drawn clipped to. Two calls with equal keys touch the same
// pixels in the same way.
//
// Text is measured by the measurer handed in, through a cache that lives as
// long as the picture's owner wants (measuring is a pure function of its
// arguments, so a cached width is the width).
class Picture final : public DrawTarget {
public:
    struct Clear {
        Color color;
    };
    struct FillRect {
        Rect rect;
        Color color;
    };
    struct StrokeRect {
        Rect rect;
        Color color;
        double width = 0;
    };
    struct FillRoundedRect {
        Rect rect;
        double radius = 0;
        Color color;
    };
    struct StrokeRoundedRect {
        Rect rect;
        double radius = 0;
        Color color;
        double width = 0;
    };
    struct Line {
        Point from, to;
        Color color;
        double width = 0;
    };
    struct DashedLine {
        Point from, to;
        Color color;
        double width = 0;
        DashStyle dash = DashStyle::solid;
    };
    struct StrokeDashedRect {
        Rect rect;
        Color color;
        double width = 0;
        DashStyle dash = DashStyle::solid;
    };
    struct Polyline {
        std::vector<Point> points;
        Color color;
        double width = 0;
        DashStyle dash = DashStyle::solid;
    };
    struct FillPolygon {
        std::vector<Point> points;
        Color color;
    };
    struct FillEllipse {
        Rect rect;
        Color color;
    };
    struct FillPath {
        std::vector<VectorPath::Segment> segments;
        Color color;
    };
    struct Bitmap {
        std::vector<std::uint32_t> pixels;
        std::int64_t width = 0, height = 0;
        Rect rect;
    };
    struct Text {
        std::string text;
        Rect rect;
        double size = 0;
        Color color;
        bool bold = false;
        HAlign hAlign = HAlign::near, vAlign = HAlign::near;
        std::string fontFamily;
        bool noWrap = false;
    };
    // The graphics state: replayed always, never compared themselves.
    struct SetAntialias {
        bool on = true;
    };
    struct SetClip {
        Rect rect;
    };
    struct ResetClip {};
    struct SetTransform {
        double dx = 0, dy = 0, scale = 1;
    };
    struct ResetTransform {};
    // A withClip or withScale body runs from its push to the matching pop.
    struct PushClip {
        Rect rect;
    };
    struct PushScale {
        double sx = 1, sy = 1, centreX = 0, centreY = 0;
    };
    struct Pop {};

    using Call = std::variant<Clear, FillRect, StrokeRect, FillRoundedRect, StrokeRoundedRect, Line, DashedLine,
                              StrokeDashedRect, Polyline, FillPolygon, FillEllipse, FillPath, Bitmap, Text,
                              SetAntialias, SetClip, ResetClip, SetTransform, ResetTransform, PushClip, PushScale,
                              Pop>;
    // The drawing calls come first in Call, up to Text.
    static constexpr std::size_t drawingKinds = 14;
    static_assert(std::is_same_v<std::variant_alternative_t<drawingKinds - 1, Call>, Text>);

    // p on the device = (sx · p.x + tx, sy · p.y + ty).
    struct Transform {
        double sx = 1, sy = 1, tx = 0, ty = 0;
    };

    struct Entry {
        Call call;
        Rect bounds;                  // device pixels; a push's covers its body
        std::uint64_t key = 0;        // drawing calls only
        std::size_t matchingPop = 0;  // pushes only
        // Drawing calls: the transform and the clip (device pixels) they
        // are drawn in; and for the rectangle-shaped ones drawn under an
        // even scale, their shape and stroke width on the device, which tell
        // what they do to an area.
        Transform transform;
        std::optional<Rect> clip;
        std::optional<RoundedShape> shape;
        double deviceStroke = 0;

        bool isDrawing() const { return call.index() < drawingKinds; }
    };

    // Measured widths by text, size, weight and family.
    struct MeasureCache {
        std::unordered_map<std::string, double> widths;
        std::unordered_map<std::string, Span> spans;
    };

    // `width` × `height` is the device area; nothing is drawn outside it.
    Picture(double width, double height, TextMeasurer& measurer, MeasureCache& cache);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;
    ~Picture() override;

    double width() const { return width_; }
    double height() const { return height_; }
    const std::vector<Entry>& entries() const { return entries_; }
    // The indices of the drawing calls, in order.
    const std::vector<std::size_t>& drawingCalls() const { return drawing_; }
    // The picture starts by replacing every pixel with an opaque colour, so
    // that an area drawn again needs nothing of what was there before.
    bool startsOpaque() const;

    // Draws the whole picture again, call for call, each drawing call
    // clipped to its bounds.
    void replay(DrawTarget& target) const;
    // Draws the picture within the whole-pixel area only: clipped to it, the
    // calls outside it skipped. Needs startsOpaque().
    void replay(DrawTarget& target, const Rect& area) const;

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
    struct State {
        std::uint64_t key = 0;
        Transform transform;
        std::optional<Rect> clip;  // device pixels
    };
    class Replay;

    // Keeps a drawing call: its key from its arguments and the state, its
    // bounds from where it can put ink in the caller's units (`ink`) grown
    // by `reach` of the caller's units, a stroke's half width.
    Entry& draw(Call call, std::uint64_t arguments, const Rect& ink, double reach);
    // Notes the device shape of a call that fills or strokes `rect`.
    void noteShape(Entry& entry, const Rect& rect, double radius, double strokeWidth);
    void changeState(Call call, std::uint64_t change);
    void noteClipReplaced();
    void group(Call push, std::uint64_t change, const std::function<void()>& body);
    Rect toDevice(const Rect& rect) const;

    double width_;
    double height_;
    TextMeasurer* measurer_;
    MeasureCache* cache_;
    std::vector<Entry> entries_;
    std::vector<std::size_t> drawing_;
    State state_;
    // A clip replaced or reset under a transform cannot be narrowed to an area.
    bool areaReplayable_ = true;
};
