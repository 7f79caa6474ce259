#pragma once

#include "app/main/MainViewContent.h"
#include "app/main/MainViewMenus.h"
#include "app/paint/CaptionButtonLayout.h"
#include "app/paint/CardButtons.h"
#include "app/paint/LayoutRegion.h"
#include "app/paint/OverlayCard.h"
#include "core/ui/Rect.h"
#include "core/ui/TitleBar.h"

#include <vector>

class TextMeasurer;

// Where the main window's bands, panels and clickable elements lie for a
// client size W × H, in device pixels from the client area's top left. Every
// list keeps the order in which the hit test and the drawing walk it.
//
// Functions that take a measurer measure texts with it (the paint canvas, or
// the window's 1 × 1 measuring bitmap); without one they use fixed per-
// character estimates, so the lists then differ only in the widths of the
// device keys and the interval button and in what follows from them.
namespace MainView {

inline constexpr double menuBarTop = titleBarHeight;
inline constexpr double menuBarHeight = 28;
inline constexpr double toolbarTop = menuBarTop + menuBarHeight;
inline constexpr double toolbarHeight = 46;
// The toolbar's controls stand 8 pixels inside it; its vertical rules run 2
// pixels inside the controls' band.
inline constexpr double toolbarControlTop = toolbarTop + 8;
inline constexpr double toolbarControlHeight = 30;
inline constexpr double toolbarSeparatorTop = toolbarControlTop + 2;
inline constexpr double toolbarSeparatorBottom = toolbarControlTop + toolbarControlHeight - 2;
inline constexpr double statusBarHeight = 26;

// The port button's width: 0.22 × W within 170 ... 250.
double portButtonWidth(double W);

// The fixed bands and panels of the window.
struct Panels {
    Rect titleBar;
    Rect brandMark;  // the box the brand mark is fitted into
    Rect subtitle;
    Rect menuBar;
    Rect toolbar;
    Rect lcd;
    Rect info;
    Rect trend;
    Rect statusBar;
};
Panels panels(double W, double H);

// "menu:file", "menu:view", "menu:help", sized by estimate.
LayoutRegions menuBarLayout();

struct ToolbarLayout {
    LayoutRegions regions;           // "port", the device keys, the tool buttons
    std::vector<double> separators;  // x positions of the vertical rules
};
ToolbarLayout toolbarLayout(TextMeasurer* measurer, double W, const Content& content);
// The toolbar's rules alone, which stand where the port button's width puts them.
std::vector<double> toolbarSeparators(double W);

// "log:start", "log:pause", "log:stop", "log:interval": one computation for
// the hit test, the interval menu, the logging panel and the tooltip.
LayoutRegions logButtonLayout(TextMeasurer* measurer, double W, const Content& content);

// "port:" + row index (or "port:empty"), then "port:rescan"; empty while the
// port menu is closed.
LayoutRegions portMenuLayout(double W, const Content& content);

// "logiv:" + choice index, below the interval button or above it when there
// is no room; empty unless the interval menu is open.
LayoutRegions intervalMenuLayout(TextMeasurer* measurer, double W, double H, const Content& content);

// The rows of the open dropdown menu; empty unless menuOpen names an entry.
LayoutRegions menuLayout(const Content& content);
double menuWidth(const std::vector<MenuItem>& items);

// The rows of the open language submenu, right of its parent row or left of
// it when there is no room; empty unless submenuOpen names a row of the menu.
LayoutRegions submenuLayout(double W, const Content& content);

// The card of an overlay (none for no overlay) and its buttons: "ov:ok" the
// main one of every card but the download's, whose one button "ov:cancel" is
// plain (none while held off); the quit confirmation's "ov:confirm" plain.
std::optional<Rect> overlayCardRect(double W, double H, const Overlay& overlay);
// The download card's Cancel stands where a main button would, and is drawn
// there while it is held off, though it is then no region to hit.
CardButtons overlayButtonLayout(double W, double H, const Overlay& overlay);

}  // namespace MainView
