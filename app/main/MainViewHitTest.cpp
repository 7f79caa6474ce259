#include "app/main/MainViewHitTest.h"

#include "app/main/MainViewControls.h"
#include "app/main/MainViewLayout.h"
#include "app/main/MainViewMenus.h"
#include "core/meter/MeterCatalog.h"

#include <utility>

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

void add(WindowRegions<RegionKind>& regions, LayoutRegions more, RegionKind kind, HitRule rule) {
    for (LayoutRegion& region : more) regions.push_back({std::move(region), kind, rule});
}

void add(WindowRegions<RegionKind>& regions, const char* id, const Rect& r, RegionKind kind) {
    regions.push_back({{id, r.x, r.y, r.w, r.h}, kind, HitRule::passes});
}

}  // namespace

WindowRegions<RegionKind> regions(TextMeasurer* measurer, double W, double H, const Content& content) {
    using enum RegionKind;
    WindowRegions<RegionKind> regions;
    regions.reserve(48);
    if (const auto cardRect = overlayCardRect(W, H, content.overlay)) {
        add(regions, overlayButtonLayout(W, H, content.overlay), cardButton, HitRule::answers);
        regions.push_back({{"dialog", cardRect->x, cardRect->y, cardRect->w, cardRect->h}, card, HitRule::endsTest});
    }
    add(regions, submenuLayout(W, content), submenuRow, HitRule::answers);
    // A disabled element, a separator row and the empty port-list row swallow the point.
    add(regions, menuLayout(content), menuRow, HitRule::ifEnabled);
    add(regions, portMenuLayout(W, content), portMenuRow, HitRule::ifEnabled);
    add(regions, intervalMenuLayout(measurer, W, H, content), intervalMenuRow, HitRule::answers);
    add(regions, captionButtonLayout(W), captionButton, HitRule::answers);
    add(regions, menuBarLayout(), menuBarEntry, HitRule::answers);
    add(regions, toolbarLayout(measurer, W, content).regions, toolbarElement, HitRule::ifEnabled);
    add(regions, logButtonLayout(measurer, W, content), logButton, HitRule::ifEnabled);

    const Panels p = panels(W, H);
    add(regions, "menubar", p.menuBar, menuBarBand);
    add(regions, "toolbar", p.toolbar, toolbarBand);
    add(regions, "lcd", p.lcd, panel);
    add(regions, "info", p.info, panel);
    add(regions, "trend", p.trend, panel);
    add(regions, "status", p.statusBar, statusBar);
    return regions;
}

bool isEnabled(const LayoutRegion& region, RegionKind kind, const Content& content) {
    const std::string& id = region.id;
    switch (kind) {
    case RegionKind::menuRow: return id != MenuItem::separatorId && isMenuItemEnabled(id, content);
    case RegionKind::portMenuRow: return id != "port:empty";
    case RegionKind::toolbarElement: return toolbarElementEnabled(id, content);
    case RegionKind::logButton: return isLogButtonEnabled(id, content);
    default: return true;
    }
}

std::optional<std::string> hitTest(double px, double py, double W, double H, const Content& content,
                                   TextMeasurer* measurer) {
    return hitRegionAt(regions(measurer, W, H, content), px, py,
                       [&](const LayoutRegion& region, RegionKind kind) { return isEnabled(region, kind, content); });
}

}  // namespace MainView
