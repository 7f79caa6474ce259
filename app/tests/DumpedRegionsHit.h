#pragma once

#include "app/main/MainViewHitTest.h"
#include "app/paint/WindowRegion.h"
#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewToolbar.h"
#include "app/render/MainViewHitRegions.h"
#include "app/render/RecordViewHitRegions.h"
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
// answers. The order of each window's hit test steps is written out here
// from the window's description, not read from its region list.
namespace DumpedRegionsHit {

struct Element {
    LayoutRegion region;  // as the dump lists it
    int step;             // when the hit test tries it: lower first
    std::optional<std::string> answer;  // what the hit test must say inside it
};

// The top-left corner, the far corner just inside and the middle: a region
// the hit test places a pixel off fails at one of the corners.
inline std::vector<Point> probes(const Rect& r) {
    return {{r.x, r.y}, {std::nextafter(r.maxX(), r.x), std::nextafter(r.maxY(), r.y)}, {r.midX(), r.midY()}};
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
inline std::vector<std::string> disagreements(std::vector<Element> elements, const HitTest& hitTest) {
    std::stable_sort(elements.begin(), elements.end(),
                     [](const Element& a, const Element& b) { return a.step < b.step; });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        const auto hidden = [&](Point p) {
            return std::any_of(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(i),
                               [&](const Element& before) { return before.region.contains(p.x, p.y); });
        };
        std::vector<Point> points;
        for (const Point& p : probes(e.region))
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

// Where a main view's dump and its hit test disagree, texts measured by `measurer`.
inline std::vector<std::string> mainViewDisagreements(const MainView::Content& content, double W, double H,
                                                      TextMeasurer* measurer) {
    const LayoutRegions dump = RenderTest::mainViewHitRegions(measurer, W, H, content);
    const auto elements =
        elementsOf(dump, MainView::regions(measurer, W, H, content), enabledIn(content), mainViewStep);
    return disagreements(elements,
                         [&](double x, double y) { return MainView::hitTest(x, y, W, H, content, measurer); });
}

// Where a record view's dump and its hit test disagree, text marks measured by `measurer`.
inline std::vector<std::string> recordViewDisagreements(const RecordView::Content& content, double w, double h,
                                                        TextMeasurer* measurer) {
    const LayoutRegions dump = RenderTest::recordViewHitRegions(measurer, w, h, content);
    const auto elements = elementsOf(dump, RecordView::regions(w, h, content), enabledIn(content), recordViewStep);
    return disagreements(elements, [&](double x, double y) { return RecordView::hitTest(x, y, w, h, content); });
}

}  // namespace DumpedRegionsHit
