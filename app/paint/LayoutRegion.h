#pragma once

#include "core/ui/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace MainView {

// One clickable element of a window: its id and rectangle. Layout functions
// return ordered lists of these; the hit test, the drawing and the layout
// dump all walk the same list in its order.
struct LayoutRegion {
    std::string id;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    Rect rect() const { return {x, y, w, h}; }
    // Left and top edges inside, right and bottom edges outside.
    bool contains(double px, double py) const { return rect().contains(px, py); }

    bool operator==(const LayoutRegion&) const = default;
};

using LayoutRegions = std::vector<LayoutRegion>;

// The first region of the list that contains the point, or none.
inline const LayoutRegion* regionAt(const LayoutRegions& regions, double px, double py) {
    for (const auto& region : regions)
        if (region.contains(px, py)) return &region;
    return nullptr;
}

// The region with this id, or none.
inline const LayoutRegion* regionWithId(const LayoutRegions& regions, const std::string& id) {
    for (const auto& region : regions)
        if (region.id == id) return &region;
    return nullptr;
}

}  // namespace MainView
