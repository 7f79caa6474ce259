#include "app/render/MainViewHitRegions.h"

#include "app/main/MainViewLayout.h"

#include <initializer_list>

namespace RenderTest {
namespace {

using namespace MainView;

void append(LayoutRegions& regions, const LayoutRegions& more) {
    regions.insert(regions.end(), more.begin(), more.end());
}

LayoutRegion regionOf(const char* id, const Rect& rect) { return {id, rect.x, rect.y, rect.w, rect.h}; }

}  // namespace

LayoutRegions mainViewHitRegions(TextMeasurer* measurer, double W, double H, const Content& content) {
    const Panels p = panels(W, H);
    LayoutRegions regions = captionButtonLayout(W);
    regions.push_back(regionOf("menubar", p.menuBar));
    append(regions, menuBarLayout());
    regions.push_back(regionOf("toolbar", p.toolbar));
    append(regions, toolbarLayout(measurer, W, content).regions);
    regions.push_back(regionOf("lcd", p.lcd));
    regions.push_back(regionOf("info", p.info));
    regions.push_back(regionOf("trend", p.trend));
    // The dump lists the interval button first, left to right.
    const LayoutRegions logButtons = logButtonLayout(measurer, W, content);
    for (const char* id : {"log:interval", "log:start", "log:pause", "log:stop"})
        if (const auto* button = regionWithId(logButtons, id)) regions.push_back(*button);
    regions.push_back(regionOf("status", p.statusBar));
    append(regions, menuLayout(content));
    append(regions, submenuLayout(W, content));
    append(regions, portMenuLayout(W, content));
    append(regions, intervalMenuLayout(measurer, W, H, content));
    if (const auto card = overlayCardRect(W, H, content.overlay)) {
        regions.push_back(regionOf("dialog", *card));
        append(regions, overlayButtonLayout(W, H, content.overlay));
    }
    return regions;
}

}  // namespace RenderTest
