#pragma once

// A point in the caller's units (device pixels unless a transform is set).
struct Point {
    double x = 0;
    double y = 0;

    constexpr bool operator==(const Point&) const = default;
};
