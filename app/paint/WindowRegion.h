#pragma once

#include "app/paint/LayoutRegion.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a window's hit test makes of a region of its list.
enum class HitRule {
    answers,    // the element takes the point: its id
    ifEnabled,  // its id while the window enables the element; a disabled one swallows the point (none)
    passes,     // a band or panel that is drawn and dumped but takes no clicks: looked through
    endsTest,   // a modal card: none wherever the point lies, and nothing after it is tried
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

// A region as a window hands it to a walk over its list, in the list's
// order; the walk answers false to stop. Handed by reference, so that a walk
// that stops early copies nothing it did not reach.
template <class Kind>
using RegionVisitor = std::function<bool(const LayoutRegion& region, Kind kind, HitRule rule)>;

// What a hit test answers, with the kind of the region that gave it: a
// window that asks which part of it lies under a point (a caption button or
// its own client area) reads it from the list instead of trying a layout
// of its own.
template <class Kind>
struct RegionHit {
    std::string id;
    Kind kind;
};

// The hit test over a walk of a window's regions: the first region that ends
// the test, or that holds the point and is not looked through, decides.
// Whether an element is enabled (`isEnabled(region, kind)`) is asked only of
// the one that decides, as the answer costs more than the rectangle test.
template <class Kind, class IsEnabled>
class HitSearch {
public:
    HitSearch(double px, double py, const IsEnabled& isEnabled) : px_(px), py_(py), isEnabled_(isEnabled) {}

    // False once decided: nothing after this region is tried.
    bool take(const LayoutRegion& region, Kind kind, HitRule rule) {
        if (rule == HitRule::endsTest) return false;
        if (rule == HitRule::passes || !region.contains(px_, py_)) return true;
        if (rule == HitRule::answers || isEnabled_(region, kind)) hit_ = RegionHit<Kind>{region.id, kind};
        return false;
    }

    const std::optional<RegionHit<Kind>>& hit() const { return hit_; }

private:
    double px_;
    double py_;
    const IsEnabled& isEnabled_;
    std::optional<RegionHit<Kind>> hit_;
};

// The regions of one kind, in list order.
template <class Kind>
LayoutRegions regionsOfKind(const WindowRegions<Kind>& regions, Kind kind) {
    LayoutRegions out;
    for (const auto& r : regions)
        if (r.kind == kind) out.push_back(r.region);
    return out;
}

// The regions of one kind from a walk over a window's list (`walk(visitor)`),
// which stops after the last of them: a kind's regions stand together, so a
// painter takes its controls from the list without laying out what follows.
template <class Kind, class Walk>
LayoutRegions walkedRegionsOfKind(const Walk& walk, Kind kind) {
    LayoutRegions out;
    walk([&](const LayoutRegion& region, Kind regionKind, HitRule) {
        if (regionKind == kind) {
            out.push_back(region);
            return true;
        }
        return out.empty();
    });
    return out;
}
