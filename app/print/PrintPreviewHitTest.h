#pragma once

#include "app/paint/WindowRegion.h"

#include <optional>
#include <string>

class PrintPreviewController;

namespace PrintPreview {

// The parts of the preview its regions belong to.
enum class RegionKind {
    captionButton,  // the close square alone
    sideControl,    // the side panel's check boxes, segments, step buttons and value boxes
    bottomButton,   // previous, next, Print and Close
};

// Every region of a W × H client area in the order the hit test tries them:
// the close square, the side panel's controls from top to bottom, the bottom
// bar's buttons. A disabled control swallows the point. The painters draw
// each control at its region's rectangle.
WindowRegions<RegionKind> regions(double W, double H);
// The same regions handed one by one to `visit`, until it answers false.
void visitRegions(double W, double H, const RegionVisitor<RegionKind>& visit);

// The id of the enabled element under the point, or none.
std::optional<std::string> hitTest(double px, double py, double W, double H, const PrintPreviewController& preview);
// The caption button the hit test gives the point to, as the frame names it ("close"), or none.
std::optional<std::string> captionButtonAt(double px, double py, double W, double H,
                                           const PrintPreviewController& preview);

}  // namespace PrintPreview
