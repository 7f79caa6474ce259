#pragma once

#include <cstddef>
#include <functional>

// A rectangle in the caller's units (device pixels unless a transform is set).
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

    constexpr bool operator==(const Rect&) const = default;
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
