#pragma once

#include "app/main/MainViewContent.h"
#include "app/paint/LayoutRegion.h"

class TextMeasurer;

namespace RenderTest {

// Every region of the main view for the layout dump, in the dump's order:
// caption buttons, menu bar, toolbar, panels, logging controls, status bar,
// open menus, then the card and its buttons. They are picked by kind from
// the window's own region list, the one its hit test walks; the measurer
// measures the device keys and the interval button's label (null: the
// layout's fixed estimates).
LayoutRegions mainViewHitRegions(TextMeasurer* measurer, double W, double H, const MainView::Content& content);

}  // namespace RenderTest
