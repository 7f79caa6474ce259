#pragma once

#include "app/paint/LayoutRegion.h"
#include "core/ui/Point.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The check that a window hits what its layout dump shows: for each region
// of the dump that names an element, points inside it that no element the
// hit test tries before it covers must be answered with what that element
// answers. The dump comes as regions (exact) or as the lines of a written
// dump (whole pixels); the window's hit test, its order of steps and what
// each element answers are the caller's.
namespace DumpedRegionsHit {

struct Element {
    LayoutRegion region;  // as the dump lists it
    int step;             // when the hit test tries it: lower first
    std::optional<std::string> answer;  // what the hit test must say inside it
};

enum class Precision {
    exact,        // the layout's own rectangles
    wholePixels,  // a written dump: every number rounded, so off by up to half a pixel (a pixel for the far edges)
};

// The top-left corner, the far corner just inside and the middle; for a
// rounded rectangle the middles of its outermost pixels that surely lie in
// the rectangle it was rounded from.
inline std::vector<Point> probes(const Rect& r, Precision precision) {
    if (precision == Precision::exact)
        return {{r.x, r.y}, {std::nextafter(r.maxX(), r.x), std::nextafter(r.maxY(), r.y)}, {r.midX(), r.midY()}};
    return {{r.x + 0.5, r.y + 0.5}, {r.maxX() - 1.5, r.maxY() - 1.5}, {r.midX(), r.midY()}};
}

inline bool covers(const Rect& r, Point p, Precision precision) {
    const Rect around = precision == Precision::exact ? r : r.inset(-1, -1);
    return around.contains(p.x, p.y);
}

using HitTest = std::function<std::optional<std::string>(double x, double y)>;

// The first point of a one-pixel grid over r that `hidden` leaves, if any.
template <class Hidden>
std::optional<Point> uncoveredGridPoint(const Rect& r, const Hidden& hidden) {
    for (double y = r.y + 0.5; y < r.maxY(); ++y)
        for (double x = r.x + 0.5; x < r.maxX(); ++x)
            if (!hidden(Point{x, y})) return Point{x, y};
    return std::nullopt;
}

// One line per probe the hit test answered otherwise; empty when all agree.
// Where the corners and the middle all lie under elements tried before, a
// point of a pixel grid stands in; an element wholly under others is left out.
inline std::vector<std::string> disagreements(std::vector<Element> elements, const HitTest& hitTest,
                                              Precision precision) {
    std::stable_sort(elements.begin(), elements.end(),
                     [](const Element& a, const Element& b) { return a.step < b.step; });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        const auto hidden = [&](Point p) {
            return std::any_of(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(i),
                               [&](const Element& before) { return covers(before.region, p, precision); });
        };
        std::vector<Point> points;
        for (const Point& p : probes(e.region, precision))
            if (!hidden(p)) points.push_back(p);
        if (points.empty())
            if (const auto p = uncoveredGridPoint(e.region, hidden)) points.push_back(*p);
        for (const Point& p : points) {
            const auto answer = hitTest(p.x, p.y);
            if (answer != e.answer)
                out.push_back(e.region.id + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + "): " +
                              answer.value_or("none") + " instead of " + e.answer.value_or("none"));
        }
    }
    return out;
}

}  // namespace DumpedRegionsHit
