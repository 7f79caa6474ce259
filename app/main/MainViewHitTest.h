#pragma once

#include "app/main/MainViewContent.h"
#include "app/paint/WindowRegion.h"

#include <optional>
#include <string>

class TextMeasurer;

namespace MainView {

// The parts of the window its regions belong to.
enum class RegionKind {
    cardButton,      // a plain one
    cardMainButton,  // the filled one that answers the card
    card,
    submenuRow,
    menuRow,
    portMenuRow,
    intervalMenuRow,
    captionButton,
    menuBarEntry,
    toolbarElement,  // the port button, the device keys, the tool buttons
    logButton,
    menuBarBand,
    toolbarBand,
    panel,  // "lcd", "info", "trend"
    statusBar,
};

// A window's regions with their kinds and rules, in the hit test's order.
using Regions = WindowRegions<RegionKind>;

// Every region of a W × H client area in the order the hit test tries them:
// while a card is up its buttons, then the card, which hides everything
// after it; the open popups (language submenu, dropdown, port menu, interval
// menu); the caption buttons, the menu bar, the toolbar and the logging
// buttons; last the bands and panels, which take no clicks. A disabled
// element, a separator row and the empty port-list row swallow the point.
// Open menus do not hide what lies below them elsewhere: closing a menu on
// an outside click is the window's decision.
Regions regions(TextMeasurer* measurer, double W, double H, const Content& content);
// The same regions handed one by one to `visit`, until it answers false.
void visitRegions(TextMeasurer* measurer, double W, double H, const Content& content,
                  const RegionVisitor<RegionKind>& visit);

// Whether a region whose rule is `HitRule::ifEnabled` takes clicks: what the
// window's command table says of its id (never a separator row, which has none).
bool isEnabled(const LayoutRegion& region, RegionKind kind, const Content& content);

// The id of the enabled element under the point (px, py), or none: the
// first region of `regions` that decides.
std::optional<std::string> hitTest(double px, double py, double W, double H, const Content& content,
                                   TextMeasurer* measurer);
// The caption button the hit test gives the point to, as the frame names it
// ("min", "max", "close"), or none: a card takes every point before them.
std::optional<std::string> captionButtonAt(double px, double py, double W, double H, const Content& content,
                                           TextMeasurer* measurer);

}  // namespace MainView
