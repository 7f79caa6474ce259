/*
 * Hit-tests marks in pixel space. Each mark's data points go through the chart geometry, and
 * handles or the text grip are tried before the body: segment distance for lines, a padded
 * rectangle for boxes and text. topmost walks a list from its end, so the mark drawn last wins.
 * handlePoint and textGripPoint give the pixel positions that hit tests against.
 */
#include "core/chart/ChartAnnotationHit.h"

#include <algorithm>
#include <cmath>

namespace ChartAnnotationHit {

namespace {

// The smallest text box, so that an empty or tiny label can still be grabbed.
constexpr double minTextWidth = 16;
constexpr double minTextHeight = 14;

struct TextBox {
    double halfWidth;
    double height;
};

// Each side is raised to its minimum separately: a measured 10 x 20 label gives halfWidth 8 and
// height 20.
TextBox textBox(double textWidth, double textHeight) {
    return {(textWidth > minTextWidth ? textWidth : minTextWidth) / 2,
            textHeight > minTextHeight ? textHeight : minTextHeight};
}

// A mark on an axis without a positive span has no place in the plot.
bool axisUsable(const ChartAnnotation& mark, const ChartGeometry& geometry) {
    const auto& range = geometry.range(mark.axis);
    return range && range->hi - range->lo > 0;
}

Point pixel(const ChartGeometry& geometry, ChartAxis axis, double t, double v) {
    return {geometry.xForSeconds(t), *geometry.yForValue(v, axis)};
}

bool near(double x, double y, Point p, double tolerance) {
    // A square neighbourhood rather than a circle: both axis distances must be within tolerance.
    return std::abs(x - p.x) <= tolerance && std::abs(y - p.y) <= tolerance;
}

}  // namespace

std::optional<ChartHit> hit(const ChartAnnotation& mark, const ChartGeometry& g, double x, double y,
                            double tol, double textWidth, double textHeight) {
    if (!axisUsable(mark, g)) return std::nullopt;
    const Point a = pixel(g, mark.axis, mark.t0, mark.v0);
    const Point b = pixel(g, mark.axis, mark.t1, mark.v1);

    switch (mark.kind) {
        case ChartAnnotation::Kind::line:
            if (near(x, y, a, tol)) return ChartHit::handle(0);
            if (near(x, y, b, tol)) return ChartHit::handle(1);
            // A thick line can be grabbed across its drawn width, since the larger of tolerance
            // and line width is used.
            if (segmentDistance(x, y, a.x, a.y, b.x, b.y) <= std::max(tol, mark.width))
                return ChartHit::body();
            return std::nullopt;

        case ChartAnnotation::Kind::box: {
            // Same corner order as ChartAnnotation::handle, so the returned index can go straight
            // to movingHandle.
            const Point corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
            for (int i = 0; i < 4; ++i)
                if (near(x, y, corners[i], tol)) return ChartHit::handle(i);
            // The whole inside counts, not only the outline, so a box can be
            // grabbed anywhere to move it.
            if (std::min(a.x, b.x) - tol <= x && x <= std::max(a.x, b.x) + tol &&
                std::min(a.y, b.y) - tol <= y && y <= std::max(a.y, b.y) + tol)
                return ChartHit::body();
            return std::nullopt;
        }

        case ChartAnnotation::Kind::text: {
            const TextBox box = textBox(textWidth, textHeight);
            // One extra pixel for the grip, which is drawn on the box's corner.
            if (near(x, y, {a.x + box.halfWidth, a.y - box.height}, tol + 1))
                return ChartHit::resizeText();
            // The box spans halfWidth on each side of the anchor and box.height toward smaller y,
            // with tolerance padding every side.
            if (a.x - box.halfWidth - tol <= x && x <= a.x + box.halfWidth + tol &&
                a.y - box.height - tol <= y && y <= a.y + tol)
                return ChartHit::body();
            return std::nullopt;
        }
    }
    // Reached only for a kind outside the three enumerators.
    return std::nullopt;
}

std::optional<TopHit> topmost(std::span<const ChartAnnotation> marks, const ChartGeometry& geometry,
                              double x, double y, double tolerance,
                              const std::function<TextSize(const ChartAnnotation&)>& textSize) {
    // i-- > 0 tests before decrementing, so the loop visits size-1 down to 0 and does nothing for
    // an empty span.
    for (std::size_t i = marks.size(); i-- > 0;) {
        const TextSize size = textSize(marks[i]);
        if (auto found = hit(marks[i], geometry, x, y, tolerance, size.width, size.height))
            return TopHit{i, *found};
    }
    return std::nullopt;
}

std::optional<Point> handlePoint(const ChartAnnotation& mark, int index,
                                      const ChartGeometry& geometry) {
    const auto point = mark.handle(index);
    if (!point) return std::nullopt;
    // Unlike hit, this checks the converted y itself rather than the axis span.
    const auto y = geometry.yForValue(point->v, mark.axis);
    if (!y) return std::nullopt;
    return Point{geometry.xForSeconds(point->t), *y};
}

std::optional<Point> textGripPoint(const ChartAnnotation& mark, const ChartGeometry& geometry,
                                        double textWidth, double textHeight) {
    if (mark.kind != ChartAnnotation::Kind::text) return std::nullopt;
    const auto y = geometry.yForValue(mark.v0, mark.axis);
    if (!y) return std::nullopt;
    const TextBox box = textBox(textWidth, textHeight);
    return Point{geometry.xForSeconds(mark.t0) + box.halfWidth, *y - box.height};
}

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double lengthSquared = dx * dx + dy * dy;
    // A segment shorter than about 3e-5 pixels counts as a point, avoiding division by near zero;
    // the negated test also sends a NaN length here.
    if (!(lengthSquared > 1e-9)) return std::hypot(px - ax, py - ay);
    // t is p's projection onto a-b as a fraction of its length, clamped to [0, 1] so that a point
    // beyond an end measures to that end; p = (5, 3) with a = (0, 0), b = (10, 0) gives t = 0.5
    // and distance 3.
    double t = ((px - ax) * dx + (py - ay) * dy) / lengthSquared;
    if (t <= 0) t = 0;
    if (t > 1) t = 1;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

Point dominantAxisDelta(double dx, double dy) {
    // For example, dx = -3 and dy = 3 tie and give (-3, 0).
    if (std::abs(dx) >= std::abs(dy)) return {dx, 0};
    return {0, dy};
}

}  // namespace ChartAnnotationHit
