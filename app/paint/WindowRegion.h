#pragma once

#include "app/paint/LayoutRegion.h"

#include <optional>
#include <string>
#include <vector>

// What a window's hit test makes of a region of its list.
enum class HitRule {
    answers,   // the element takes the point: its id
    swallows,  // a disabled element: none, and nothing after it is tried
    passes,    // a band or panel that is drawn and dumped but takes no clicks: looked through
    endsTest,  // a modal card: none wherever the point lies, and nothing after it is tried
};

// One region of a window's list: where it lies with its element id, which
// part of the window it is (`Kind`, the window's own enum), and what the hit
// test makes of it. The window's layout gives one such list in the order
// the hit test tries it; the layout dump picks its lines from the same list
// by kind, in the dump's own order, so what is dumped is what is hit.
template <class Kind>
struct WindowRegion {
    LayoutRegion region;
    Kind kind;
    HitRule rule;
};

template <class Kind>
using WindowRegions = std::vector<WindowRegion<Kind>>;

// The id the list answers at (px, py): the first region that ends the test
// or holds the point and takes clicks decides.
template <class Kind>
std::optional<std::string> hitRegionAt(const WindowRegions<Kind>& regions, double px, double py) {
    for (const auto& r : regions) {
        if (r.rule == HitRule::endsTest) return std::nullopt;
        if (r.rule == HitRule::passes || !r.region.contains(px, py)) continue;
        if (r.rule == HitRule::answers) return r.region.id;
        return std::nullopt;
    }
    return std::nullopt;
}

// The regions of one kind, in list order.
template <class Kind>
LayoutRegions regionsOfKind(const WindowRegions<Kind>& regions, Kind kind) {
    LayoutRegions out;
    for (const auto& r : regions)
        if (r.kind == kind) out.push_back(r.region);
    return out;
}
