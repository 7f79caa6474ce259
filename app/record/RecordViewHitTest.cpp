#include "app/record/RecordViewHitTest.h"

#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewRows.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewToolbar.h"

#include <utility>

namespace RecordView {

namespace {

// Zooming in stops a little above ten sample intervals; a chart of fewer
// than 11 points is never offered it.
double narrowestSpan(std::size_t count) {
    if (count < 11) return 1.01;
    return 10.0 / static_cast<double>(count - 1) * 1.01;
}

bool chartCanPlot(const Content& content) { return selectedChartCount(content) >= 2; }

void add(WindowRegions<RegionKind>& regions, const LayoutRegion& region, RegionKind kind, HitRule rule) {
    regions.push_back({region, kind, rule});
}

void add(WindowRegions<RegionKind>& regions, std::string id, const Rect& r, RegionKind kind, HitRule rule) {
    add(regions, LayoutRegion{std::move(id), r.x, r.y, r.w, r.h}, kind, rule);
}

HitRule answersWhen(bool takesClicks) { return takesClicks ? HitRule::answers : HitRule::passes; }

}  // namespace

bool isEnabled(const std::string& id, const Content& content) {
    if (!content.overlay.isNone()) return false;
    if (id == "rec:open") return true;
    const Item* item = selectedItem(content);
    if (!item) return false;
    if (id == "rec:zoomIn") {
        const std::size_t count = item->chartPoints().count();
        return count >= 2 && shownWindow(content).span() > narrowestSpan(count);
    }
    if (id == "rec:zoomOut") return isZoomedInTime(content);
    if (id == "rec:zoomReset") return isZoomed(content);
    if (id == "rec:undo") return content.history.canUndo();
    if (id == "rec:redo") return content.history.canRedo();
    if (id == "rec:delete") return content.selectedMark.has_value();
    if (id == "rec:print" || id == "rec:preview") return !item->dataset.records.empty();
    if (!id.starts_with("tool:")) return true;
    return chartCanPlot(content);
}

WindowRegions<RegionKind> regions(double w, double h, const Content& content) {
    using enum RegionKind;
    WindowRegions<RegionKind> regions;
    if (!content.overlay.isNone()) {
        for (const LayoutRegion& button : overlayButtons(w, h, content.overlay))
            add(regions, button, dialogButton, HitRule::answers);
        add(regions, "dialog", dialogRect(w, h), dialog, HitRule::endsTest);
    }

    if (content.colorPanelOpen) {
        const Rect popup = colorPanelRect(w);
        add(regions, "colorpanel", popup, colorPanel, HitRule::answers);
        const ColorPanelLayout parts = colorPanelLayout(popup.x, popup.y);
        add(regions, "colorpanel:sv", parts.saturationValue, colorPanelPart, HitRule::passes);
        add(regions, "colorpanel:hue", parts.hue, colorPanelPart, HitRule::passes);
        add(regions, "colorpanel:preview", parts.preview, colorPanelPart, HitRule::passes);
    }

    for (const LayoutRegion& button : captionButtons(w)) add(regions, button, captionButton, HitRule::answers);
    // The first button that holds the point decides, also when it is disabled.
    for (const ToolbarButton& button : toolbarLayout().buttons)
        add(regions, button.item.id, button.rect, toolbarButton,
            isEnabled(button.item.id, content) ? HitRule::answers : HitRule::swallows);

    for (const IndexedRegion& row : groupRowRects(w, h, content)) add(regions, row.region, groupRow, HitRule::answers);
    const PanelLayout panels = layout(w, h);
    if (const std::optional<Rect> thumb = tableThumbRect(w, h, content)) {
        add(regions, "scroll:thumb", *thumb, scrollBar, HitRule::answers);
        add(regions, "scroll:track", tableScrollTrack(panels.table), scrollBar, HitRule::answers);
    }
    for (const IndexedRegion& row : tableRowRects(w, h, content)) add(regions, row.region, tableRow, HitRule::answers);

    const bool canPoint = chartCanPlot(content);
    const Rect plotArea = plotRect(panels.chart);
    add(regions, "chart", plotArea, plot, answersWhen(canPoint));
    add(regions, "axis:y", valueAxisStrip(plotArea), valueAxis, answersWhen(canPoint));
    add(regions, "axis:x", timeAxisStrip(plotArea), timeAxis, answersWhen(canPoint && isZoomedInTime(content)));

    add(regions, "toolbar", {0, toolbarTop, w, toolbarHeight}, toolbarBand, HitRule::passes);
    for (const LayoutRegion& panelRegion : panelRegions(w, h)) add(regions, panelRegion, panel, HitRule::passes);
    add(regions, "status", {0, h - statusBarHeight, w, statusBarHeight}, statusBar, HitRule::passes);
    return regions;
}

std::optional<std::string> hitTest(double x, double y, double w, double h, const Content& content) {
    return hitRegionAt(regions(w, h, content), x, y);
}

}  // namespace RecordView
