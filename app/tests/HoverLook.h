#pragma once

#include "app/paint/Picture.h"
#include "core/ui/Rect.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

// Where a paint puts a control's hover look: the device bounds of every
// drawing call of the paint with the control under the mouse that the same
// paint without it does not make. A control drawn away from the region its
// hit test answers shows its look away from that region.
inline std::vector<Rect> hoverLookBounds(const Picture& hovered, const Picture& plain) {
    std::multiset<std::uint64_t> unchanged;
    for (const Picture::Entry& entry : plain.entries())
        if (entry.isDrawing()) unchanged.insert(entry.key);
    std::vector<Rect> changed;
    for (const Picture::Entry& entry : hovered.entries()) {
        if (!entry.isDrawing()) continue;
        if (const auto same = unchanged.find(entry.key); same != unchanged.end()) {
            unchanged.erase(same);
            continue;
        }
        changed.push_back(entry.bounds);
    }
    return changed;
}

// Whether the bounds lie in the rectangle; a call's bounds are whole device
// pixels and reach up to three past its shape for the anti-aliased edge.
inline bool liesWithin(const Rect& bounds, const Rect& rect) {
    constexpr double edge = 3;
    return bounds.x >= std::floor(rect.x) - edge && bounds.y >= std::floor(rect.y) - edge &&
           bounds.maxX() <= std::ceil(rect.maxX()) + edge && bounds.maxY() <= std::ceil(rect.maxY()) + edge;
}
