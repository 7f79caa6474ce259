#pragma once

#include "app/paint/CardButtons.h"
#include "app/paint/LayoutRegion.h"
#include "app/record/RecordViewContent.h"
#include "core/ui/Rect.h"
#include "core/ui/TitleBar.h"

#include <array>
#include <cstdint>
#include <vector>

// Where the parts of a record window lie, from the client size (w, h in
// pixels, origin at the top-left, y downwards). The window has no child
// windows: drawing, hit testing and the layout dump all use these rectangles.
// No part of this layout depends on the width of a text.
namespace RecordView {

// The fixed bands.
inline constexpr double toolbarTop = titleBarHeight;
inline constexpr double toolbarHeight = 46;
// The panels keep this distance from each other and from the window's edges.
inline constexpr double panelGap = 12;
inline constexpr double panelsTop = toolbarTop + toolbarHeight + panelGap;
inline constexpr double statusBarHeight = 26;
// Every panel starts with a title row this high.
inline constexpr double panelTitleHeight = 32;

// The four panels; 12 pixels apart and from the window's edges.
struct PanelLayout {
    Rect list;
    Rect chart;
    Rect stats;
    Rect table;
    bool operator==(const PanelLayout&) const = default;
};

PanelLayout layout(double w, double h);
// The same panels as regions "list", "chart", "stats", "table", in that order.
LayoutRegions panelRegions(double w, double h);

// "win:min", "win:max", "win:close": squares of 0.9 title-bar heights,
// centred in the title bar, 2 pixels apart and from the right edge.
LayoutRegions captionButtons(double w);

// The chart's plot inside the chart panel, width and height at least 1.
Rect plotRect(const Rect& chartPanel);
// The 52 pixels left of the plot, as high as the plot.
Rect valueAxisStrip(const Rect& plot);
// The 24 pixels below the plot, as wide as the plot.
Rect timeAxisStrip(const Rect& plot);

// The table's scroll track, along its right edge below the column header.
Rect tableScrollTrack(const Rect& table);

// Group-list rows are 70 pixels high, 88 for opened files (one more line).
inline constexpr std::array<double, 2> groupRowHeights{70, 88};
double groupRowHeight(const Source& source);

// The colour popup, 236 × 214, hanging below the "mark:color" button and
// kept 8 pixels inside the window's right edge where it can be.
inline constexpr double colorPanelWidth = 236;
inline constexpr double colorPanelHeight = 214;
Rect colorPanelRect(double w);

struct ColorPreset {
    std::uint32_t color;  // 0xRRGGBB
    Rect rect;
    bool operator==(const ColorPreset&) const = default;
};

struct ColorPanelLayout {
    Rect saturationValue;  // the saturation/value square
    Rect hue;              // the hue bar
    Rect preview;          // the strip with the current colour and its numbers
    std::vector<ColorPreset> presets;  // the ten presets, in order
    bool operator==(const ColorPanelLayout&) const = default;
};

// The popup's parts for its top-left corner (x, y).
ColorPanelLayout colorPanelLayout(double x, double y);

// The in-window dialog: an overlay card 210 high.
inline constexpr double dialogHeight = 210;
Rect dialogRect(double w, double h);
// The dialog's buttons: none; the main "ov:ok" for a message or a progress;
// the plain "ov:confirm" beside it for the unsaved-changes question.
CardButtons overlayButtons(double w, double h, const Overlay& overlay);

}  // namespace RecordView
