/*
 * Lists the preview's clickable regions in one fixed order and answers hit queries by walking
 * them. visitRegions alone sets that order; regions copies it into a list, and the private hit
 * feeds it to a HitSearch that checks side and bottom controls against the command table's enabled
 * state. hitTest and captionButtonAt both read that one search result, so they always agree about
 * which region a point belongs to.
 */
#include "app/print/PrintPreviewHitTest.h"

#include "app/paint/CaptionButtonLayout.h"
#include "app/print/PrintPreviewCommands.h"
#include "app/print/PrintPreviewLayout.h"

#include <utility>

namespace PrintPreview {
namespace {

std::optional<RegionHit<RegionKind>> hit(double px, double py, double W, double H,
                                         const PrintPreviewController& preview) {
    // The region kind is ignored: whether a control is enabled comes from the command table,
    // looked up by the region's id alone.
    const auto enabled = [&](const LayoutRegion& region, RegionKind) {
        return PrintPreviewCommands::isEnabled(region.id, preview);
    };
    HitSearch<RegionKind, decltype(enabled)> search(px, py, enabled);
    // The walk ends as soon as take answers false.
    visitRegions(W, H, [&](const LayoutRegion& region, RegionKind kind, HitRule rule) {
        return search.take(region, kind, rule);
    });
    return search.hit();
}

}  // namespace

void visitRegions(double W, double H, const RegionVisitor<RegionKind>& visit) {
    using enum RegionKind;
    const auto each = [&](const LayoutRegions& regions, RegionKind kind, HitRule rule) {
        for (const LayoutRegion& region : regions)
            if (!visit(region, kind, rule)) return false;
        return true;
    };
    const Rect close = closeButtonRect(W);
    // The close square is tried first, and under HitRule::answers it does not depend on enabled
    // state.
    if (!visit(LayoutRegion{"win:close", close.x, close.y, close.w, close.h}, captionButton, HitRule::answers)) return;
    if (!each(controlLayout(W), sideControl, HitRule::ifEnabled)) return;
    each(bottomButtons(W, H), bottomButton, HitRule::ifEnabled);
}

WindowRegions<RegionKind> regions(double W, double H) {
    WindowRegions<RegionKind> regions;
    visitRegions(W, H, [&](const LayoutRegion& region, RegionKind kind, HitRule rule) {
        regions.push_back({region, kind, rule});
        return true;
    });
    return regions;
}

std::optional<std::string> hitTest(double px, double py, double W, double H, const PrintPreviewController& preview) {
    if (auto found = hit(px, py, W, H, preview)) return std::move(found->id);
    return std::nullopt;
}

std::optional<std::string> captionButtonAt(double px, double py, double W, double H,
                                           const PrintPreviewController& preview) {
    const auto found = hit(px, py, W, H, preview);
    // A point that lands on a side or bottom control gives none here, even if that control is
    // disabled.
    if (!found || found->kind != RegionKind::captionButton) return std::nullopt;
    return captionButtonName(found->id);
}

}  // namespace PrintPreview
