/*
 * Works out every rectangle of the record window from the client size alone: the four panels, the
 * plot and axis strips inside the chart panel, the table's scroll track, the colour popup and its
 * parts, and the dialog card with its buttons. The functions that work on a panel take a Rect from
 * layout. So callers chain them, for example layout, then plotRect, then valueAxisStrip, and the
 * drawing code and hit test get the same numbers.
 */
#include "app/record/RecordViewLayout.h"

#include "app/paint/CaptionButtonLayout.h"
#include "app/paint/OverlayCard.h"
#include "app/record/RecordViewToolbar.h"

#include <algorithm>

namespace RecordView {

namespace {

constexpr double gap = panelGap;

}  // namespace

PanelLayout layout(double w, double h) {
    const double panelsHeight = h - panelsTop - gap - statusBarHeight;  // h - 142
    // For example, w = 1000 gives 240; w = 800 gives 192, raised to 236.
    const double listWidth = std::clamp(0.24 * w, 236.0, 300.0);
    // Three gaps: left of the list, between the list and the column, and right of the column. At w
    // = 1000 this gives 1000 − 240 − 36 = 724.
    const double columnWidth = w - listWidth - 3 * gap;
    // For example, a panels height of 600 gives 252.
    const double lowerBand = std::clamp(0.42 * panelsHeight, 200.0, 270.0);
    // At a column width of 724 this gives 217.2, inside 210...250.
    const double statsWidth = std::clamp(0.3 * columnWidth, 210.0, 250.0);
    // The chart gets what the lower band and one gap leave: 600 − 252 − 12 = 336.
    const double chartHeight = panelsHeight - lowerBand - gap;
    const double columnLeft = listWidth + 2 * gap;
    const double lowerTop = panelsTop + chartHeight + gap;
    // The fields are in PanelLayout order. The table fills the rest of the lower band to the right
    // of the stats and one gap.
    return {
        Rect{gap, panelsTop, listWidth, panelsHeight},
        Rect{columnLeft, panelsTop, columnWidth, chartHeight},
        Rect{columnLeft, lowerTop, statsWidth, lowerBand},
        Rect{columnLeft + statsWidth + gap, lowerTop, columnWidth - statsWidth - gap, lowerBand},
    };
}

LayoutRegions panelRegions(double w, double h) {
    const PanelLayout panels = layout(w, h);
    auto region = [](const char* id, const Rect& r) { return LayoutRegion{id, r.x, r.y, r.w, r.h}; };
    return {region("list", panels.list), region("chart", panels.chart), region("stats", panels.stats),
            region("table", panels.table)};
}

// Every frameless window has the same title bar, so the same caption buttons.
LayoutRegions captionButtons(double w) { return captionButtonLayout(w); }

Rect plotRect(const Rect& chartPanel) {
    // The plot is inset 56 pixels from the left and top, leaving 22 on the right and 26 below.
    return {chartPanel.x + 56, chartPanel.y + 56, std::max(chartPanel.w - 78, 1.0), std::max(chartPanel.h - 82, 1.0)};
}

Rect valueAxisStrip(const Rect& plot) { return {plot.x - 52, plot.y, 52, plot.h}; }

Rect timeAxisStrip(const Rect& plot) { return {plot.x, plot.y + plot.h, plot.w, 24}; }

Rect tableScrollTrack(const Rect& table) { return {table.x + table.w - 15, table.y + 60, 12, table.h - 64}; }

// Index 1 when the source has a file, otherwise 0.
double groupRowHeight(const Source& source) { return groupRowHeights[source.file() ? 1 : 0]; }

Rect colorPanelRect(double w) {
    const Rect& button = toolbarButton("mark:color")->rect;
    // The popup's left edge follows the colour button, moved left where needed to keep 8 pixels
    // inside the right edge. For example, with w = 1000 and a button at x = 900, min(756, 900)
    // gives 756. The top is 6 pixels below the button.
    return {std::min(w - colorPanelWidth - 8, button.x), button.maxY() + 6, colorPanelWidth, colorPanelHeight};
}

ColorPanelLayout colorPanelLayout(double x, double y) {
    // In field order: the square, the hue bar, the preview strip, then an empty preset list.
    ColorPanelLayout parts{
        Rect{x + 10, y + 10, 160, 130},
        Rect{x + 180, y + 10, 18, 130},
        Rect{x + 10, y + 148, 216, 22},
        {},
    };
    for (std::size_t i = 0; i < colorPresets.size(); ++i)
        parts.presets.push_back({colorPresets[i], Rect{x + 10 + 22.0 * static_cast<double>(i), y + 178, 18, 18}});
    return parts;
}

Rect dialogRect(double w, double h) { return centredOverlayCard(w, h, dialogHeight); }

CardButtons overlayButtons(double w, double h, const Overlay& overlay) {
    const Rect dialog = dialogRect(w, h);
    const Rect main = overlayCardMainButtonRect(dialog);
    const LayoutRegion ok{"ov:ok", main.x, main.y, main.w, main.h};
    // A message or a progress gets only the main button. The close question also gets the plain
    // one. Any other overlay gets no buttons.
    if (overlay.messageCase() || overlay.progressCase()) return {.main = {ok}};
    if (overlay.isConfirmClose()) {
        const Rect close = overlayCardPlainButtonRect(dialog);
        return {.plain = {{"ov:confirm", close.x, close.y, close.w, close.h}}, .main = {ok}};
    }
    return {};
}

}  // namespace RecordView
