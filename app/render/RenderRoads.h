#pragma once

#include "app/paint/LayoutRegion.h"
#include "app/render/RenderOptions.h"

#include <optional>

class DrawTarget;

// The driver's roads, one per view that "--view" names. Each builds its
// view's state from the options, draws it on the canvas at W × H (fractions
// kept) and answers the regions for the layout dump, or none when the view
// cannot be drawn from those options: the run then fails and writes nothing.
namespace RenderTest {

using RoadResult = std::optional<LayoutRegions>;

// The main window (RenderMainRoad.cpp).
RoadResult drawMainRoad(DrawTarget& canvas, double W, double H, const Arguments& arguments);

// A record window (RenderRecordRoad.cpp).
RoadResult drawRecordRoad(DrawTarget& canvas, double W, double H, const Arguments& arguments);

// A print preview; it has no regions, so its dump is a single line feed
// (RenderPreviewRoad.cpp).
RoadResult drawPreviewRoad(DrawTarget& canvas, double W, double H, const Arguments& arguments);

}  // namespace RenderTest
