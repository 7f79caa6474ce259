#pragma once

#include "core/ui/Point.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

// A rectangle in the caller's units (device pixels unless a transform is set).
//
// A rectangle without width or height is empty: it covers no pixel, so a
// union of rectangles leaves it out. What has a place but no area (a point,
// a hairline, a hull of points) is built from points, never from empty
// rectangles.
struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    constexpr double midX() const { return x + w * 0.5; }
    constexpr double midY() const { return y + h * 0.5; }
    constexpr double maxX() const { return x + w; }
    constexpr double maxY() const { return y + h; }

    // Negative insets grow the rectangle.
    constexpr Rect inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }

    // The left and top edges are inside, the right and bottom edges outside.
    constexpr bool contains(double px, double py) const { return x <= px && px < x + w && y <= py && py < y + h; }
    // Every point of `inner` lies in this rectangle, its edges included.
    constexpr bool encloses(const Rect& inner) const {
        return inner.x >= x && inner.y >= y && inner.maxX() <= maxX() && inner.maxY() <= maxY();
    }

    // Without area: a rectangle of no width or height covers no pixel.
    constexpr bool isEmpty() const { return w <= 0 || h <= 0; }
    // The part both cover; empty when they do not overlap.
    constexpr Rect intersection(const Rect& other) const {
        const double x0 = x > other.x ? x : other.x, y0 = y > other.y ? y : other.y;
        const double x1 = maxX() < other.maxX() ? maxX() : other.maxX();
        const double y1 = maxY() < other.maxY() ? maxY() : other.maxY();
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool overlaps(const Rect& other) const { return !intersection(other).isEmpty(); }
    // The smallest rectangle around what both cover; an empty one adds nothing.
    constexpr Rect united(const Rect& other) const {
        if (isEmpty()) return other;
        if (other.isEmpty()) return *this;
        return around(other);
    }

    // The rectangle with corners a and b, in either order; without area when
    // they lie on one level or plumb line (the bounds of a hairline).
    static Rect spanning(const Point& a, const Point& b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // This rectangle as the hull of the points so far, grown to take in one
    // more: a hull keeps its place while it has no area (one point, or
    // points on one line).
    constexpr Rect including(const Point& p) const { return around({p.x, p.y, 0, 0}); }

    constexpr bool operator==(const Rect&) const = default;

private:
    // The smallest rectangle around both, each taken in whether it has area
    // or not.
    constexpr Rect around(const Rect& other) const {
        const double x0 = x < other.x ? x : other.x, y0 = y < other.y ? y : other.y;
        const double x1 = maxX() > other.maxX() ? maxX() : other.maxX();
        const double y1 = maxY() > other.maxY() ? maxY() : other.maxY();
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

template <>
struct std::hash<Rect> {
    std::size_t operator()(const Rect& r) const noexcept {
        // Adding 0.0 turns -0.0 into 0.0: equal rectangles hash alike.
        std::size_t seed = 0;
        for (double v : {r.x, r.y, r.w, r.h})
            seed ^= std::hash<double>{}(v + 0.0) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
        return seed;
    }
};
