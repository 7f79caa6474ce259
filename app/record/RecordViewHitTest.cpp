/*
 * Finds which element of a record window takes a point by walking every region in one fixed order.
 * visitRegions is the only place that order is written: it hands each region, with its kind and
 * hit rule, to a visitor that can stop the walk by answering false. regions collects the whole
 * walk for drawing and the layout dump. regionHitAt feeds the same walk to a HitSearch. hitTest
 * and captionButtonAt read the id or the kind of the region that decides. isEnabled lets the
 * window's command table decide for regions whose rule is ifEnabled.
 */
#include "app/record/RecordViewHitTest.h"

#include "app/paint/CaptionButtonLayout.h"
#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewRows.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewToolbar.h"
#include "app/record/RecordWindowCommands.h"

#include <utility>

namespace RecordView {

namespace {

// With 0 or 1 records in the selected item, the plot and axes pass the point on instead of
// answering.
bool chartCanPlot(const Content& content) { return selectedChartCount(content) >= 2; }

// The buttons never move: their regions are made once, so that a walk hands them by reference.
const LayoutRegions& toolbarRegions() {
    // Built on the first call and kept for the life of the program, so the reference handed out
    // stays valid.
    static const LayoutRegions regions = [] {
        LayoutRegions made;
        // Keeps the toolbar layout's order, which is the order the walk tries the buttons.
        for (const ToolbarButton& button : toolbarLayout().buttons)
            made.push_back({button.item.id, button.rect.x, button.rect.y, button.rect.w, button.rect.h});
        return made;
    }();
    return regions;
}

// The id is taken by value and moved into the region, so a literal id is turned into a string only
// once.
LayoutRegion regionOf(std::string id, const Rect& r) { return {std::move(id), r.x, r.y, r.w, r.h}; }

// answers makes the region decide; passes lets the point fall through to later regions.
HitRule answersWhen(bool takesClicks) { return takesClicks ? HitRule::answers : HitRule::passes; }

}  // namespace

std::optional<RegionHit<RegionKind>> regionHitAt(double x, double y, double w, double h, const Content& content) {
    // Captures content so the search can ask the command table about regions whose rule is
    // ifEnabled.
    const auto enabled = [&](const LayoutRegion& region, RegionKind kind) { return isEnabled(region, kind, content); };
    HitSearch<RegionKind, decltype(enabled)> search(x, y, enabled);
    visitRegions(w, h, content, [&](const LayoutRegion& region, RegionKind kind, HitRule rule) {
        // The search's answer becomes the visitor's answer, so the walk stops once the search
        // answers false.
        return search.take(region, kind, rule);
    });
    return search.hit();
}

void visitRegions(double w, double h, const Content& content, const RegionVisitor<RegionKind>& visit) {
    using enum RegionKind;
    // Generic over any container of LayoutRegion, such as the card button lists and plain
    // LayoutRegions. It reports false as soon as the visitor does, and every caller then returns,
    // so nothing later is visited.
    const auto each = [&](const auto& regions, RegionKind kind, HitRule rule) {
        for (const auto& region : regions)
            if (!visit(region, kind, rule)) return false;
        return true;
    };
    // Rows always answer; only the region part of each IndexedRegion is handed on.
    const auto eachRow = [&](const std::vector<IndexedRegion>& rows, RegionKind kind) {
        for (const IndexedRegion& row : rows)
            if (!visit(row.region, kind, HitRule::answers)) return false;
        return true;
    };

    if (!content.overlay.isNone()) {
        const CardButtons buttons = overlayButtons(w, h, content.overlay);
        // The plain button is tried before the main one, and both are tried before the card that
        // contains them.
        if (!each(buttons.plain, dialogButton, HitRule::answers)) return;
        if (!each(buttons.main, dialogMainButton, HitRule::answers)) return;
        if (!visit(regionOf("dialog", dialogRect(w, h)), dialog, HitRule::endsTest)) return;
    }

    if (content.colorPanelOpen) {
        const Rect popup = colorPanelRect(w);
        if (!visit(regionOf("colorpanel", popup), colorPanel, HitRule::answers)) return;
        const ColorPanelLayout parts = colorPanelLayout(popup.x, popup.y);
        // The popup answers first and holds all three parts, so a point in a part is decided by
        // the popup. The parts are still handed on, so the collected region list contains them.
        if (!each(LayoutRegions{regionOf("colorpanel:sv", parts.saturationValue), regionOf("colorpanel:hue", parts.hue),
                                regionOf("colorpanel:preview", parts.preview)},
                  colorPanelPart, HitRule::passes))
            return;
    }

    if (!each(captionButtons(w), captionButton, HitRule::answers)) return;
    // The first button that holds the point decides; a disabled one swallows it.
    if (!each(toolbarRegions(), toolbarButton, HitRule::ifEnabled)) return;

    // Group rows come before the table's scroll bar and rows; the two never overlap, since they
    // lie in different panels.
    if (!eachRow(groupRowRects(w, h, content), groupRow)) return;
    const PanelLayout panels = layout(w, h);
    if (const std::optional<Rect> thumb = tableThumbRect(w, h, content)) {
        // The thumb is tried before the track that holds it, so a point on the thumb reports
        // "scroll:thumb". The track only appears while a thumb exists.
        if (!visit(regionOf("scroll:thumb", *thumb), scrollBar, HitRule::answers)) return;
        if (!visit(regionOf("scroll:track", tableScrollTrack(panels.table)), scrollBar, HitRule::answers)) return;
    }
    if (!eachRow(tableRowRects(w, h, content), tableRow)) return;

    // Worked out once and shared by the plot and both axis strips.
    const bool canPoint = chartCanPlot(content);
    const Rect plotArea = plotRect(panels.chart);
    if (!visit(regionOf("chart", plotArea), plot, answersWhen(canPoint))) return;
    if (!visit(regionOf("axis:y", valueAxisStrip(plotArea)), valueAxis, answersWhen(canPoint))) return;
    // The time axis also needs the shown window to be narrower than the whole record.
    if (!visit(regionOf("axis:x", timeAxisStrip(plotArea)), timeAxis,
               answersWhen(canPoint && isZoomedInTime(content))))
        return;

    // A full-width band from toolbarTop, toolbarHeight high. Together with the panels and the
    // status bar below, it lets a point that nothing else took still report where it lies.
    if (!visit(regionOf("toolbar", {0, toolbarTop, w, toolbarHeight}), toolbarBand, HitRule::passes)) return;
    if (!each(panelRegions(w, h), panel, HitRule::passes)) return;
    // The last region, so the visitor's answer has nothing left to stop.
    visit(regionOf("status", {0, h - statusBarHeight, w, statusBarHeight}), statusBar, HitRule::passes);
}

Regions regions(double w, double h, const Content& content) {
    Regions regions;
    // Always answers true, so the list holds every region in exactly the order the hit test tries
    // them.
    visitRegions(w, h, content, [&](const LayoutRegion& region, RegionKind kind, HitRule rule) {
        regions.push_back({region, kind, rule});
        return true;
    });
    return regions;
}

bool isEnabled(const LayoutRegion& region, RegionKind, const Content& content) {
    // Only the id counts; the kind is ignored.
    return RecordWindowCommands::isEnabled(region.id, content);
}

std::optional<std::string> hitTest(double x, double y, double w, double h, const Content& content) {
    // The hit is a temporary, so its id can be moved out.
    if (auto found = regionHitAt(x, y, w, h, content)) return std::move(found->id);
    return std::nullopt;
}

std::optional<std::string> captionButtonAt(double x, double y, double w, double h, const Content& content) {
    const auto found = regionHitAt(x, y, w, h, content);
    // A point that lies on a caption button but is taken by an earlier region, such as an open
    // dialog, gives none here.
    if (!found || found->kind != RegionKind::captionButton) return std::nullopt;
    return captionButtonName(found->id);
}

}  // namespace RecordView
