#pragma once

#include "app/paint/DrawTarget.h"
#include "app/paint/ShapeCoverage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A draw target that keeps every call with all its arguments, so that one
// picture can be compared with the next and drawn again, whole or within an
// area. Each drawing call gets a key (its arguments and the graphics state it
// draws in: clips, transforms, anti-aliasing) and its bounds on the device:
// the pixels it can touch, anti-aliasing and text overhang included. Two
// calls with equal keys touch the same pixels in the same way.
//
// Text is measured by the measurer handed in, through a cache that lives as
// long as the record's owner wants (measuring is a pure function of its
// arguments, so a cached width is the width).
class DrawingRecord final : public DrawTarget {
public:
    enum class Kind : std::uint8_t {
        clear,
        fillRect,
        strokeRect,
        fillRoundedRect,
        strokeRoundedRect,
        drawLine,
        drawDashedLine,
        strokeDashedRect,
        polyline,
        fillPolygon,
        fillEllipse,
        fillPath,
        drawBitmap,
        drawText,
        // Graphics state: replayed always, never compared themselves.
        setAntialias,
        setClip,
        resetClip,
        setTransform,
        resetTransform,
        // withClip and withScale bodies, from the push to its pop.
        pushClip,
        pushScale,
        pop,
    };

    // p on the device = (sx · p.x + tx, sy · p.y + ty).
    struct Transform {
        double sx = 1, sy = 1, tx = 0, ty = 0;
    };

    struct Op {
        Kind kind = Kind::clear;
        Rect rect;
        Color color;
        double numbers[4] = {0, 0, 0, 0};  // line ends, stroke width, radius, text size, scale
        DashStyle dash = DashStyle::solid;
        bool flag = false;  // bold, or anti-aliasing on
        bool noWrap = false;
        HAlign hAlign = HAlign::near;
        HAlign vAlign = HAlign::near;
        std::string text;
        std::string fontFamily;
        std::vector<Point> points;
        std::vector<VectorPath::Segment> segments;
        std::vector<std::uint32_t> pixels;
        std::int64_t pixelWidth = 0;
        std::int64_t pixelHeight = 0;
        std::uint64_t key = 0;      // drawing calls only
        Rect bounds;                // device pixels; a push's covers its body
        std::size_t matchingPop = 0;  // pushes only
        // Drawing calls: the transform and the clip (device pixels) they
        // are drawn in; and for the rectangle-shaped ones drawn under an
        // even scale, their shape and stroke width on the device, which tell
        // what they do to an area.
        Transform transform;
        std::optional<Rect> clip;
        std::optional<RoundedShape> shape;
        double deviceStroke = 0;
    };

    // Measured widths by text, size, weight and family.
    struct MeasureCache {
        std::unordered_map<std::string, double> widths;
        std::unordered_map<std::string, Span> spans;
    };

    // `width` × `height` is the device area; nothing is drawn outside it.
    DrawingRecord(double width, double height, TextMeasurer& measurer, MeasureCache& cache);
    DrawingRecord(const DrawingRecord&) = delete;
    DrawingRecord& operator=(const DrawingRecord&) = delete;
    DrawingRecord(DrawingRecord&&) noexcept;
    DrawingRecord& operator=(DrawingRecord&&) noexcept;
    ~DrawingRecord() override;

    double width() const { return width_; }
    double height() const { return height_; }
    const std::vector<Op>& ops() const { return ops_; }
    // The indices of the drawing calls, in order.
    const std::vector<std::size_t>& drawingOps() const { return drawing_; }
    // The picture starts by replacing every pixel with an opaque colour, so
    // that an area drawn again needs nothing of what was there before.
    bool startsOpaque() const;

    // Draws the whole picture again, call for call.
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

    Op& add(Kind kind);
    Op& addLine(Kind kind, double x1, double y1, double x2, double y2, Color color, double width);
    // Ends a drawing call: its key from its arguments and the state, its
    // bounds from its area in the caller's units grown by `margin` device pixels.
    void finishDrawing(Op& op, std::uint64_t arguments, const Rect& area, double margin);
    // Notes the device shape of a call that fills or strokes `rect`.
    void noteShape(Op& op, const Rect& rect, double radius, double strokeWidth);
    void changeState(std::uint64_t change);
    void closeGroup(std::size_t push);
    Rect toDevice(const Rect& rect) const;
    // Within an area, the drawing calls before `from` are left out and the
    // one at `from`, which covers the area, fills just the area.
    void replayRange(DrawTarget& target, std::size_t begin, std::size_t end, const Rect* area,
                     std::size_t from) const;

    double width_;
    double height_;
    TextMeasurer* measurer_;
    MeasureCache* cache_;
    std::vector<Op> ops_;
    std::vector<std::size_t> drawing_;
    State state_;
    // A clip replaced under a transform cannot be narrowed to an area.
    bool areaReplayable_ = true;
    std::vector<std::pair<std::size_t, State>> pushes_;
};
