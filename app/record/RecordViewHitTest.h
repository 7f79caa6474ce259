#pragma once

#include "app/paint/WindowRegion.h"
#include "app/record/RecordViewContent.h"

#include <optional>
#include <string>

// Which element of a record window takes a point. A point lies in a rectangle when it is on or right of its
// left edge and on or below its top edge, and left of its right edge and
// above its bottom edge.
namespace RecordView {

// The parts of the window its regions belong to.
enum class RegionKind {
    dialogButton,      // a plain one
    dialogMainButton,  // the filled one that answers the dialog
    dialog,
    colorPanel,
    colorPanelPart,  // the square, hue bar and preview strip inside the popup
    captionButton,
    toolbarButton,
    groupRow,
    scrollBar,  // the thumb, then the rest of the track
    tableRow,
    plot,  // answers "chart"
    valueAxis,
    timeAxis,
    toolbarBand,
    panel,  // "list", "chart", "stats", "table"
    statusBar,
};

// A window's regions with their kinds and rules, in the hit test's order.
using Regions = WindowRegions<RegionKind>;

// Every region of a w × h window in the order the hit test tries them: a
// dialog's buttons, then the dialog, which hides everything after it; the
// open colour popup over what lies below it; the caption buttons; the toolbar
// buttons, a disabled one swallowing the point; the group rows, the scroll
// thumb and track, the table rows; the plot and the value axis while there
// is a chart to point at, the time axis only while zoomed in time; last the
// bands and panels, which take no clicks.
Regions regions(double w, double h, const Content& content);
// The same regions handed one by one to `visit`, until it answers false.
void visitRegions(double w, double h, const Content& content, const RegionVisitor<RegionKind>& visit);

// Whether a region whose rule is `HitRule::ifEnabled` (a toolbar button)
// takes clicks: what the window's command table says of its id.
bool isEnabled(const LayoutRegion& region, RegionKind kind, const Content& content);

// The element id under (x, y) in a window of w × h, or none: the first
// region of `regions` that decides.
std::optional<std::string> hitTest(double x, double y, double w, double h, const Content& content);
// The same with the kind of the region that decides.
std::optional<RegionHit<RegionKind>> regionHitAt(double x, double y, double w, double h, const Content& content);
// The caption button the hit test gives the point to, as the frame names it
// ("min", "max", "close"), or none: a dialog takes every point before them.
std::optional<std::string> captionButtonAt(double x, double y, double w, double h, const Content& content);

}  // namespace RecordView
