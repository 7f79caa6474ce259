#pragma once

#include "app/paint/LayoutRegion.h"
#include "core/print/PrintPaper.h"
#include "core/ui/Rect.h"
#include "core/ui/TitleBar.h"

#include <optional>
#include <string>

// Where the print preview's regions and controls lie for a client size W × H:
// the 46-pixel title bar, the page view, the 268-pixel side panel at the
// right and the 52-pixel bottom bar under the page view.
namespace PrintPreview {

inline constexpr int defaultWidth = 1040;
inline constexpr int defaultHeight = 720;
inline constexpr int minWidth = 900;
inline constexpr int minHeight = 620;
inline constexpr double sidePanelWidth = 268;
inline constexpr double bottomBarHeight = 52;

// The title bar's close square, where the caption buttons have theirs; the
// preview has no other caption button.
Rect closeButtonRect(double W);
// The side panel's controls from top to bottom.
LayoutRegions controlLayout(double W);
// Previous, next, Print and Close.
LayoutRegions bottomButtons(double W, double H);
// The rectangle of the first entry with the id.
std::optional<Rect> controlRect(const std::string& id, const LayoutRegions& regions);
// The paper's size, turned as the page box turns it for the orientation.
std::pair<double, double> orientedPaperSize(const PrintPaper& paper, bool landscape);
// The largest sheet of the oriented paper's proportions centred in the page view.
Rect pageRect(const PrintPaper& paper, bool landscape, double W, double H);

}  // namespace PrintPreview
