/*
 * Builds the record view's layout-dump regions. Most come from the window's region list by kind
 * and are appended in call order; the plot is renamed and table rows are cut to three. For the
 * current chart, the cursor and hover samples and the selected marks' handles are computed from
 * the chart's geometry in the plot's rectangle. Points are stored as regions of zero width and
 * height.
 */
#include "app/render/RecordViewHitRegions.h"

#include "app/paint/TextMarkLabel.h"
#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewSelection.h"
#include "core/chart/ChartAnnotationHit.h"

#include <algorithm>
#include <string>

namespace RenderTest {
namespace {

constexpr std::size_t dumpedTableRows = 3;

void addRect(LayoutRegions& regions, std::string id, const Rect& r) {
    regions.push_back({std::move(id), r.x, r.y, r.w, r.h});
}

void addPoint(LayoutRegions& regions, std::string id, const Point& p) {
    regions.push_back({std::move(id), p.x, p.y, 0, 0});
}

// The sample's point where the chart places it; none outside the plot's
// width or without a level the left axis can place.
std::optional<Point> samplePoint(std::size_t index, const SoundChartView& chart,
                                      const ChartGeometry& geometry) {
    const ChartPlot& plot = geometry.plot;
    const double x = geometry.xForSeconds(chart.secondsAt(index));
    // Half a pixel of slack on each side keeps a sample that lies on the plot's edge after
    // rounding; the negated test also rejects NaN.
    if (!(x >= plot.x - 0.5 && x <= plot.x + plot.w + 0.5)) return std::nullopt;
    const std::optional<double> value = chart.levelAt(index);
    if (!value) return std::nullopt;
    const auto y = geometry.yForValue(*value, ChartAxis::left);
    if (!y) return std::nullopt;
    return Point{x, *y};
}

void addMarkPoints(LayoutRegions& regions, TextMeasurer* measurer, const ChartAnnotation& mark,
                   const ChartGeometry& geometry) {
    const std::string prefix = "mark:" + mark.id + ":";
    // Line and box marks give one point per handle, named by index, as "mark:line:0"; a handle
    // without a point is skipped.
    if (mark.kind != ChartAnnotation::Kind::text) {
        for (int i = 0; i < mark.handleCount(); ++i)
            if (const auto p = ChartAnnotationHit::handlePoint(mark, i, geometry))
                addPoint(regions, prefix + std::to_string(i), *p);
        return;
    }
    const auto anchor = ChartAnnotationHit::handlePoint(mark, 0, geometry);
    if (!anchor) return;
    const auto size = textMarkSize(mark, measurer);
    addPoint(regions, prefix + "anchor", *anchor);
    // The box sits centred above the anchor: an anchor at (100, 50) with a 40 by 14 size gives x
    // 80, y 36.
    addRect(regions, prefix + "box",
            {anchor->x - size.width / 2, anchor->y - size.height, size.width, size.height});
    if (const auto grip = ChartAnnotationHit::textGripPoint(mark, geometry, size.width, size.height))
        addPoint(regions, prefix + "resize", *grip);
}

}  // namespace

LayoutRegions recordViewHitRegions(TextMeasurer* measurer, double W, double H,
                                   const RecordView::Content& content) {
    using namespace RecordView;
    const WindowRegions<RegionKind> window = RecordView::regions(W, H, content);
    LayoutRegions regions;
    const auto addKind = [&](RegionKind kind) {
        const LayoutRegions more = regionsOfKind(window, kind);
        regions.insert(regions.end(), more.begin(), more.end());
    };
    addKind(RegionKind::toolbarBand);
    addKind(RegionKind::toolbarButton);
    addKind(RegionKind::panel);
    // The window's element is "chart"; the dump names the plot apart from the chart panel.
    const Rect plot = regionsOfKind(window, RegionKind::plot).front();
    addRect(regions, "plot", plot);
    addKind(RegionKind::timeAxis);
    addKind(RegionKind::valueAxis);
    addKind(RegionKind::groupRow);
    const LayoutRegions rows = regionsOfKind(window, RegionKind::tableRow);
    // A table with fewer than three rows keeps them all.
    regions.insert(regions.end(), rows.begin(), rows.begin() + std::min(rows.size(), dumpedTableRows));

    if (const auto chart = currentChart(content)) {
        const ChartGeometry geometry = chart->geometry(plot.x, plot.y, plot.w, plot.h);
        // Cursor and hover each give a point when they are in range and can be placed; equal
        // indices give two identical entries.
        for (const auto& index : {content.cursor, content.hoverIndex})
            if (const auto i = indexWithin(index, chart->count()))
                if (const auto p = samplePoint(*i, *chart, geometry))
                    addPoint(regions, "point:" + std::to_string(*i), *p);
        for (const auto& mark : selectedAnnotations(content))
            addMarkPoints(regions, measurer, mark, geometry);
    }

    addKind(RegionKind::colorPanel);
    addKind(RegionKind::colorPanelPart);
    addKind(RegionKind::statusBar);
    addKind(RegionKind::dialog);
    addKind(RegionKind::dialogButton);
    addKind(RegionKind::dialogMainButton);
    return regions;
}

}  // namespace RenderTest
