#pragma once

#include "core/chart/ChartAnnotation.h"
#include "core/chart/ChartGeometry.h"
#include "core/ui/Point.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <variant>

// The part of a mark under the pointer.
struct ChartHit {
    struct Handle {
        int index;  // as in ChartAnnotation::handle
        bool operator==(const Handle&) const = default;
    };
    struct Body {
        bool operator==(const Body&) const = default;
    };
    struct ResizeText {
        bool operator==(const ResizeText&) const = default;
    };

    std::variant<Handle, Body, ResizeText> part;

    static ChartHit handle(int index) { return {Handle{index}}; }
    static ChartHit body() { return {Body{}}; }
    static ChartHit resizeText() { return {ResizeText{}}; }

    std::optional<int> handleIndex() const {
        if (const auto* h = std::get_if<Handle>(&part)) return h->index;
        return std::nullopt;
    }
    bool isBody() const { return std::holds_alternative<Body>(part); }
    bool isResizeText() const { return std::holds_alternative<ResizeText>(part); }

    bool operator==(const ChartHit&) const = default;
};

template <>
struct std::hash<ChartHit> {
    std::size_t operator()(const ChartHit& hit) const {
        std::size_t seed = 0;
        chartHashCombine(seed, hit.part.index());
        chartHashCombine(seed, hit.handleIndex().value_or(0));
        return seed;
    }
};

// Which mark, and which part of it, lies under the pointer, decided in pixel
// space through a chart's geometry. The drawing code places handles and grips
// with the same functions, so what is drawn is what can be grabbed.
namespace ChartAnnotationHit {

// The measured size in pixels of a text mark's text.
struct TextSize {
    double width = 0;
    double height = 0;
};

struct TopHit {
    std::size_t index;  // into the list given to topmost
    ChartHit hit;
    bool operator==(const TopHit&) const = default;
};

// Hit test of one mark at pointer (x, y) with a tolerance in pixels. Handles
// win over the body of the same mark; a text mark's grip wins over its box.
// The text size is used only for text marks. Nothing when the mark's axis has
// no usable range.
std::optional<ChartHit> hit(const ChartAnnotation& mark, const ChartGeometry& geometry, double x,
                            double y, double tolerance, double textWidth, double textHeight);

// Hit test of a list in drawing order: the last mark, drawn on top, is tried
// first, and the first hit wins. textSize is asked for every mark examined.
std::optional<TopHit> topmost(std::span<const ChartAnnotation> marks, const ChartGeometry& geometry,
                              double x, double y, double tolerance,
                              const std::function<TextSize(const ChartAnnotation&)>& textSize);

// The pixel position of a handle (a text mark's handle 0 is its anchor);
// nothing when the mark has no such handle or its axis no usable range.
std::optional<Point> handlePoint(const ChartAnnotation& mark, int index,
                                      const ChartGeometry& geometry);

// The resize grip of a text mark, the top-right corner of its text box (which
// is at least 16 x 14 pixels); nothing for lines and boxes.
std::optional<Point> textGripPoint(const ChartAnnotation& mark, const ChartGeometry& geometry,
                                        double textWidth, double textHeight);

// Distance in pixels from p to the segment a-b.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by);

// A drag offset locked to the axis of the larger motion; a tie keeps the
// horizontal motion.
Point dominantAxisDelta(double dx, double dy);

}  // namespace ChartAnnotationHit
