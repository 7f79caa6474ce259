#include "app/record/RecordViewHitTest.h"

#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewRows.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewToolbar.h"

namespace RecordView {

namespace {

// Zooming in stops a little above ten sample intervals; a chart of fewer
// than 11 points is never offered it.
double narrowestSpan(std::size_t count) {
    if (count < 11) return 1.01;
    return 10.0 / static_cast<double>(count - 1) * 1.01;
}

bool chartCanPlot(const Content& content) { return selectedChartCount(content) >= 2; }

std::optional<std::string> firstRegionAt(const LayoutRegions& regions, double x, double y) {
    if (const LayoutRegion* region = regionAt(regions, x, y)) return region->id;
    return std::nullopt;
}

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

std::optional<std::string> hitTest(double x, double y, double w, double h, const Content& content) {
    if (!content.overlay.isNone()) return firstRegionAt(overlayButtons(w, h, content.overlay), x, y);

    if (content.colorPanelOpen && colorPanelRect(w).contains(x, y)) return "colorpanel";

    if (auto caption = firstRegionAt(captionButtons(w), x, y)) return caption;

    for (const ToolbarButton& button : toolbarLayout().buttons) {
        if (!button.rect.contains(x, y)) continue;
        if (isEnabled(button.item.id, content)) return button.item.id;
        return std::nullopt;
    }

    for (const IndexedRegion& row : groupRowRects(w, h, content))
        if (row.region.contains(x, y)) return row.region.id;

    if (const std::optional<Rect> thumb = tableThumbRect(w, h, content)) {
        if (thumb->contains(x, y)) return "scroll:thumb";
        if (tableScrollTrack(layout(w, h).table).contains(x, y)) return "scroll:track";
    }

    for (const IndexedRegion& row : tableRowRects(w, h, content))
        if (row.region.contains(x, y)) return row.region.id;

    if (chartCanPlot(content)) {
        const Rect plot = plotRect(layout(w, h).chart);
        if (plot.contains(x, y)) return "chart";
        if (valueAxisStrip(plot).contains(x, y)) return "axis:y";
        if (isZoomedInTime(content) && timeAxisStrip(plot).contains(x, y)) return "axis:x";
    }
    return std::nullopt;
}

}  // namespace RecordView
