/*
 * Builds the window's clickable regions in priority order and answers point queries against them.
 * visitRegions alone fixes that order. regions collects the full walk into a list for drawing. hit
 * feeds the same walk to a HitSearch, whose take result can end the walk once the point is
 * decided. Both paths rebuild the layouts from the content they are given, so a drawn control and
 * its hit area agree for the same content and measurer.
 */
#include "app/main/MainViewHitTest.h"

#include "app/main/MainViewLayout.h"
#include "app/main/MainWindowCommands.h"
#include "app/paint/CaptionButtonLayout.h"

#include <utility>

namespace MainView {
namespace {

// Turns a panel rectangle into a region under a fixed id, for the bands and panels that only pass
// points through.
LayoutRegion regionOf(const char* id, const Rect& r) { return {id, r.x, r.y, r.w, r.h}; }

std::optional<RegionHit<RegionKind>> hit(double px, double py, double W, double H, const Content& content,
                                         TextMeasurer* measurer) {
    // For HitRule::ifEnabled regions, whether they take clicks is left to isEnabled, and so to the
    // command table.
    const auto enabled = [&](const LayoutRegion& region, RegionKind kind) { return isEnabled(region, kind, content); };
    HitSearch<RegionKind, decltype(enabled)> search(px, py, enabled);
    // The visitor returns take's answer, and false stops visitRegions at once.
    visitRegions(measurer, W, H, content, [&](const LayoutRegion& region, RegionKind kind, HitRule rule) {
        return search.take(region, kind, rule);
    });
    return search.hit();
}

}  // namespace

void visitRegions(TextMeasurer* measurer, double W, double H, const Content& content,
                  const RegionVisitor<RegionKind>& visit) {
    using enum RegionKind;
    // Returns false as soon as visit does, so each caller below returns without visiting later
    // regions.
    const auto each = [&](const LayoutRegions& regions, RegionKind kind, HitRule rule) {
        for (const LayoutRegion& region : regions)
            if (!visit(region, kind, rule)) return false;
        return true;
    };
    if (const auto cardRect = overlayCardRect(W, H, content.overlay)) {
        const CardButtons buttons = overlayButtonLayout(W, H, content.overlay);
        // The card's buttons come before the card, so they win. The card's endsTest then keeps
        // every later region from the point.
        if (!each(buttons.plain, cardButton, HitRule::answers)) return;
        if (!each(buttons.main, cardMainButton, HitRule::answers)) return;
        if (!visit(regionOf("dialog", *cardRect), card, HitRule::endsTest)) return;
    }
    // Popups come before the bars, so a row lying over a toolbar control takes the point first.
    // The submenu comes first because it can overlap its parent menu.
    if (!each(submenuLayout(W, content), submenuRow, HitRule::answers)) return;
    // A disabled element, a separator row and the empty port-list row swallow the point.
    if (!each(menuLayout(content), menuRow, HitRule::ifEnabled)) return;
    if (!each(portMenuLayout(W, content), portMenuRow, HitRule::ifEnabled)) return;
    if (!each(intervalMenuLayout(measurer, W, H, content), intervalMenuRow, HitRule::answers)) return;
    if (!each(captionButtonLayout(W), captionButton, HitRule::answers)) return;
    if (!each(menuBarLayout(), menuBarEntry, HitRule::answers)) return;
    if (!each(toolbarLayout(measurer, W, content).regions, toolbarElement, HitRule::ifEnabled)) return;
    if (!each(logButtonLayout(measurer, W, content), logButton, HitRule::ifEnabled)) return;

    const Panels p = panels(W, H);
    // Bands and panels come last under HitRule::passes.
    if (!visit(regionOf("menubar", p.menuBar), menuBarBand, HitRule::passes)) return;
    if (!visit(regionOf("toolbar", p.toolbar), toolbarBand, HitRule::passes)) return;
    if (!each({regionOf("lcd", p.lcd), regionOf("info", p.info), regionOf("trend", p.trend)}, panel, HitRule::passes))
        return;
    // Nothing follows the last visit, so its answer needs no check.
    visit(regionOf("status", p.statusBar), statusBar, HitRule::passes);
}

Regions regions(TextMeasurer* measurer, double W, double H, const Content& content) {
    Regions regions;
    visitRegions(measurer, W, H, content, [&](const LayoutRegion& region, RegionKind kind, HitRule rule) {
        // Every region is kept and the walk is never stopped, so the list holds each entry in the
        // order the hit test tries it.
        regions.push_back({region, kind, rule});
        return true;
    });
    return regions;
}

bool isEnabled(const LayoutRegion& region, RegionKind, const Content& content) {
    return MainWindowCommands::isEnabled(region.id, content);
}

std::optional<std::string> hitTest(double px, double py, double W, double H, const Content& content,
                                   TextMeasurer* measurer) {
    // The found id is moved out of the temporary hit.
    if (auto found = hit(px, py, W, H, content, measurer)) return std::move(found->id);
    return std::nullopt;
}

std::optional<std::string> captionButtonAt(double px, double py, double W, double H, const Content& content,
                                           TextMeasurer* measurer) {
    const auto found = hit(px, py, W, H, content, measurer);
    // A hit of any other kind gives none, including a card lying over the buttons.
    if (!found || found->kind != RegionKind::captionButton) return std::nullopt;
    return captionButtonName(found->id);
}

}  // namespace MainView
