#pragma once

#include "app/paint/WindowRegion.h"
#include "app/record/RecordViewToolbar.h"
#include "core/ui/Point.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The check that a window hits what its layout dump shows: for each region
// of the dump that names an element, points inside it that no element the
// hit test tries before it covers must be answered with what that element
// answers. The dump comes as regions (exact) or as the lines of a written
// dump (whole pixels). The order of each window's hit test steps is written
// out here from the window's description, not read from its region list.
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

// The regions of a written dump, every number a whole pixel.
inline LayoutRegions regionsOfDump(const std::string& text) {
    LayoutRegions regions;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        LayoutRegion r;
        if (in >> r.id >> r.x >> r.y >> r.w >> r.h) regions.push_back(r);
    }
    return regions;
}

// The main view's hit test steps; 0 for the bands, panels and the card.
inline int mainViewStep(const std::string& id) {
    if (id.starts_with("ov:")) return 1;
    if (id.starts_with("mi:lang:")) return 2;
    if (id.starts_with("mi:") || id == "-") return 3;
    if (id.starts_with("port:")) return 4;
    if (id.starts_with("logiv:")) return 5;
    if (id.starts_with("win:")) return 6;
    if (id.starts_with("menu:")) return 7;
    if (id == "port" || id.starts_with("key:") || id.starts_with("tool:")) return 8;
    if (id.starts_with("log:")) return 9;
    return 0;
}

// The record view's hit test steps; 0 for the bands, panels, the dialog, the
// popup's parts and the marker points.
inline int recordViewStep(const std::string& id) {
    if (id.starts_with("ov:")) return 1;
    if (id == "colorpanel") return 2;
    if (id.starts_with("win:")) return 3;
    if (RecordView::toolItem(id)) return 4;
    if (id.starts_with("group:")) return 5;
    if (id.starts_with("scroll:")) return 6;
    if (id.starts_with("row:")) return 7;
    if (id == "plot") return 8;
    if (id == "axis:y") return 9;
    if (id == "axis:x") return 10;
    return 0;
}

inline bool hasDialog(const LayoutRegions& dump) { return regionWithId(dump, "dialog") != nullptr; }

// Whether the window's list lets the element with this id take clicks;
// `isEnabled` is the window's answer for an element that can be disabled.
template <class Kind, class IsEnabled>
bool takesClicks(const WindowRegions<Kind>& window, const std::string& id, const IsEnabled& isEnabled) {
    return std::any_of(window.begin(), window.end(), [&](const auto& r) {
        return r.region.id == id && (r.rule == HitRule::answers || (r.rule == HitRule::ifEnabled && isEnabled(r)));
    });
}

// The dump's elements with what the hit test must answer in them: under a
// dialog only its buttons answer; elsewhere an element's id, or none where it
// takes no clicks (a disabled element swallows the point).
template <class Kind, class IsEnabled>
std::vector<Element> elementsOf(const LayoutRegions& dump, const WindowRegions<Kind>& window,
                                const IsEnabled& isEnabled, int (*step)(const std::string&)) {
    std::vector<Element> elements;
    const bool modal = hasDialog(dump);
    for (const LayoutRegion& r : dump) {
        const int s = step(r.id);
        if (s == 0) continue;
        const std::string id = r.id == "plot" ? "chart" : r.id;  // the dump names the plot apart from its panel
        const bool answers = (!modal || s == 1) && takesClicks(window, id, isEnabled);
        elements.push_back({r, s, answers ? std::optional(id) : std::nullopt});
    }
    return elements;
}

// The window's own enabling for its regions, as `elementsOf` asks it.
template <class Content>
auto enabledIn(const Content& content) {
    return [&content](const auto& r) { return isEnabled(r.region, r.kind, content); };
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

}  // namespace DumpedRegionsHit
