#pragma once

#include "app/paint/LayoutRegion.h"
#include "app/paint/Picture.h"
#include "app/tests/RecordedCalls.h"
#include "core/ui/Rect.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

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

// Expects the look to lie in the control's region, and to be nothing while
// the control is held off.
inline void expectLookOnlyWithin(const std::vector<Rect>& look, const LayoutRegion& region, bool enabled) {
    for (const Rect& bounds : look) EXPECT_TRUE(liesWithin(bounds, region)) << region.id << " lit away from its region";
    if (!enabled) {
        EXPECT_TRUE(look.empty()) << region.id << " lit though held off";
    }
}

// The same for a window painted from its content (`paint(canvas, content)`)
// with and without the region under the mouse. A press held elsewhere keeps
// the tooltip away, so that only the control's own look may change.
template <class Content, class Paint>
void expectHoverLookWithin(Content content, const LayoutRegion& region, bool enabled, const Paint& paint) {
    if (!content.pressed) content.pressed = "";
    Content hovered = content;
    hovered.hovered = region.id;
    RecordedCalls plain, lit;
    paint(plain, content);
    paint(lit, hovered);
    expectLookOnlyWithin(hoverLookBounds(lit.picture(), plain.picture()), region, enabled);
}

// The rectangle a drawing call fills, strokes or sets its text in; none for
// a line, polygon or path.
inline std::optional<Rect> drawnRect(const Picture::Entry& entry) {
    if (!entry.isDrawing()) return std::nullopt;
    return RecordedCalls::rectOf(entry.call);
}

// Whether a paint draws something at the rectangle: a call whose rectangle
// is the region's, or lies inside it with each edge at most 2 pixels in, as
// a menu row's highlight or a scroll thumb does. A control drawn from a
// rectangle of its own and not from its region draws nothing there.
inline bool drawsAt(const Picture& picture, const Rect& rect) {
    constexpr double inset = 2, rounding = 1e-9;
    const auto near = [](double inner, double outer) {
        return inner - outer >= -rounding && inner - outer <= inset + rounding;
    };
    for (const Picture::Entry& entry : picture.entries()) {
        const std::optional<Rect> at = drawnRect(entry);
        if (at && near(at->x, rect.x) && near(at->y, rect.y) && near(rect.maxX(), at->maxX()) &&
            near(rect.maxY(), at->maxY()))
            return true;
    }
    return false;
}

// Expects a window painted (`paint(canvas, content)`) with the region's
// control under the mouse to draw that control at the region, where the
// hit test finds it. A press held elsewhere keeps the tooltip away.
template <class Content, class Paint>
void expectDrawnAt(Content content, const LayoutRegion& region, const Paint& paint) {
    if (!content.pressed) content.pressed = "";
    content.hovered = region.id;
    RecordedCalls calls;
    paint(calls, content);
    EXPECT_TRUE(drawsAt(calls.picture(), region.rect())) << region.id << " is not drawn at its region";
}
