#include "app/main/MainViewHitTest.h"

#include "app/main/MainViewControls.h"
#include "app/main/MainViewLayout.h"
#include "app/main/MainViewMenus.h"
#include "core/meter/MeterCatalog.h"

namespace MainView {
namespace {

bool toolbarElementEnabled(const std::string& id, const Content& content) {
    const bool stopped = content.logState == LiveLogger::State::stopped;
    if (id == "port") return stopped;
    if (id == "tool:open") return true;
    if (id == "tool:download")
        return content.connection.is<Connection::Connected>() && stopped && content.model &&
               MeterCatalog::profile(*content.model).hasLogger;
    for (const auto& key : deviceKeys(content))
        if (key.id == id) return isDeviceKeyEnabled(key.command, content);
    return false;
}

void add(WindowRegions<RegionKind>& regions, const LayoutRegions& more, RegionKind kind, HitRule rule) {
    for (const LayoutRegion& region : more) regions.push_back({region, kind, rule});
}

void add(WindowRegions<RegionKind>& regions, const char* id, const Rect& r, RegionKind kind) {
    regions.push_back({{id, r.x, r.y, r.w, r.h}, kind, HitRule::passes});
}

// A disabled element swallows the point: nothing below it is tried.
HitRule enabledOrSwallows(bool enabled) { return enabled ? HitRule::answers : HitRule::swallows; }

}  // namespace

WindowRegions<RegionKind> regions(TextMeasurer* measurer, double W, double H, const Content& content) {
    using enum RegionKind;
    WindowRegions<RegionKind> regions;
    if (const auto cardRect = overlayCardRect(W, H, content.overlay)) {
        add(regions, overlayButtonLayout(W, H, content.overlay), cardButton, HitRule::answers);
        regions.push_back({{"dialog", cardRect->x, cardRect->y, cardRect->w, cardRect->h}, card, HitRule::endsTest});
    }
    add(regions, submenuLayout(W, content), submenuRow, HitRule::answers);
    for (const LayoutRegion& row : menuLayout(content))
        regions.push_back({row, menuRow,
                           enabledOrSwallows(row.id != MenuItem::separatorId && isMenuItemEnabled(row.id, content))});
    for (const LayoutRegion& row : portMenuLayout(W, content))
        regions.push_back({row, portMenuRow, enabledOrSwallows(row.id != "port:empty")});
    add(regions, intervalMenuLayout(measurer, W, H, content), intervalMenuRow, HitRule::answers);
    add(regions, captionButtonLayout(W), captionButton, HitRule::answers);
    add(regions, menuBarLayout(), menuBarEntry, HitRule::answers);
    for (const LayoutRegion& element : toolbarLayout(measurer, W, content).regions)
        regions.push_back({element, toolbarElement, enabledOrSwallows(toolbarElementEnabled(element.id, content))});
    for (const LayoutRegion& button : logButtonLayout(measurer, W, content))
        regions.push_back({button, logButton, enabledOrSwallows(isLogButtonEnabled(button.id, content))});

    const Panels p = panels(W, H);
    add(regions, "menubar", p.menuBar, menuBarBand);
    add(regions, "toolbar", p.toolbar, toolbarBand);
    add(regions, "lcd", p.lcd, panel);
    add(regions, "info", p.info, panel);
    add(regions, "trend", p.trend, panel);
    add(regions, "status", p.statusBar, statusBar);
    return regions;
}

std::optional<std::string> hitTest(double px, double py, double W, double H, const Content& content,
                                   TextMeasurer* measurer) {
    return hitRegionAt(regions(measurer, W, H, content), px, py);
}

}  // namespace MainView
