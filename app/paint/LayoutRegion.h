#pragma once

#include "core/ui/Rect.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// One element of a window: a rectangle with an id. Layout functions return
// ordered lists of these; each window joins them into its one list of
// regions (`WindowRegion.h`), which its hit test and its layout dump read;
// its drawing calls the same layout functions.
struct LayoutRegion : Rect {
    std::string id;

    LayoutRegion() = default;
    LayoutRegion(std::string id, double x, double y, double w, double h) : Rect{x, y, w, h}, id(std::move(id)) {}

    const Rect& rect() const { return *this; }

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
