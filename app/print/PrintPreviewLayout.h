#pragma once

#include "app/paint/LayoutRegion.h"
#include "app/print/PrintPreviewAdjustables.h"
#include "core/print/PrintPaper.h"
#include "core/print/PrintSettings.h"
#include "core/text/StringKey.h"
#include "core/ui/Rect.h"
#include "core/ui/TitleBar.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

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

// What a control of the side panel or the bottom bar is: its painter draws
// it from this alone, at its region.
struct CheckboxFace {
    bool PrintSettings::*flag;  // checked while it is set
    const StringKey* label;
};
struct OrientationFace {
    bool landscape;  // selected while the settings' orientation is this
};
struct PaperFace {
    bool a4;  // selected while the paper shown is this
};
struct StepFace {
    const Adjustable* adjusted;
    int direction;  // −1 the minus, +1 the plus
};
struct ValueFace {
    const Adjustable* shown;
};
struct PageFace {
    int direction;  // −1 the previous page, +1 the next
};
struct ActionFace {
    const StringKey* label;
    bool main;  // filled (Print), else plain (Close)
};
using ControlFace =
    std::variant<CheckboxFace, OrientationFace, PaperFace, StepFace, ValueFace, PageFace, ActionFace>;

struct Control {
    LayoutRegion region;
    ControlFace face;
    const StringKey* caption = nullptr;  // the section's, above its first control
};
using Controls = std::vector<Control>;

// The side panel's controls from top to bottom.
Controls sideControls(double W);
// Previous, next, Print and Close.
Controls bottomControls(double W, double H);
// Their regions alone, in the same order.
LayoutRegions controlLayout(double W);
LayoutRegions bottomButtons(double W, double H);
// The rectangle of the first entry with the id.
std::optional<Rect> controlRect(const std::string& id, const LayoutRegions& regions);
// The paper's size, turned as the page box turns it for the orientation.
std::pair<double, double> orientedPaperSize(const PrintPaper& paper, bool landscape);
// The largest sheet of the oriented paper's proportions centred in the page view.
Rect pageRect(const PrintPaper& paper, bool landscape, double W, double H);

}  // namespace PrintPreview
