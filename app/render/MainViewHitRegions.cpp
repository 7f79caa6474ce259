/*
 * Collects the main view's regions for the layout dump by asking the window's region list for one
 * kind at a time. Each kind's regions are appended in a fixed order, so the dump's order follows
 * the calls here and not the window's list.
 */
#include "app/render/MainViewHitRegions.h"

#include "app/main/MainViewHitTest.h"

#include <initializer_list>

namespace RenderTest {

LayoutRegions mainViewHitRegions(TextMeasurer* measurer, double W, double H, const MainView::Content& content) {
    using enum MainView::RegionKind;
    const WindowRegions<MainView::RegionKind> window = MainView::regions(measurer, W, H, content);
    LayoutRegions regions;
    const auto append = [&](const LayoutRegions& more) { regions.insert(regions.end(), more.begin(), more.end()); };
    const auto addKind = [&](MainView::RegionKind kind) { append(regionsOfKind(window, kind)); };
    addKind(captionButton);
    addKind(menuBarBand);
    addKind(menuBarEntry);
    addKind(toolbarBand);
    addKind(toolbarElement);
    addKind(panel);
    // The dump lists the interval button first, left to right.
    const LayoutRegions logButtons = regionsOfKind(window, logButton);
    // Buttons are looked up by id in this order, and an id the window does not list is simply left
    // out.
    for (const char* id : {"log:interval", "log:start", "log:pause", "log:stop"})
        if (const auto* button = regionWithId(logButtons, id)) regions.push_back(*button);
    addKind(statusBar);
    addKind(menuRow);
    addKind(submenuRow);
    addKind(portMenuRow);
    addKind(intervalMenuRow);
    addKind(card);
    addKind(cardButton);
    addKind(cardMainButton);
    return regions;
}

}  // namespace RenderTest
