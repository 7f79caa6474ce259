#include "app/main/MainViewHitTest.h"

#include "app/main/MainViewControls.h"
#include "app/main/MainViewLayout.h"
#include "app/main/MainViewMenus.h"

namespace MainView {
namespace {

using Answer = std::optional<std::string>;

bool toolbarElementEnabled(const std::string& id, const Content& content) {
    const bool stopped = content.logState == LiveLogger::State::stopped;
    if (id == "port") return stopped;
    if (id == "tool:open") return true;
    if (id == "tool:download") return isDownloadPossible(content);
    for (const auto& key : deviceKeys(content))
        if (key.id == id) return isDeviceKeyEnabled(key.command, content);
    return false;
}

// The id of the first region that holds the point.
Answer firstAt(const LayoutRegions& regions, double px, double py) {
    if (const auto* region = regionAt(regions, px, py)) return region->id;
    return std::nullopt;
}

Answer enabledOrNone(const std::string& id, bool enabled) {
    if (!enabled) return std::nullopt;
    return id;
}

}  // namespace

std::optional<std::string> hitTest(double px, double py, double W, double H, const Content& content,
                                   TextMeasurer* measurer) {
    if (!content.overlay.isNone()) return firstAt(overlayButtonLayout(W, H, content.overlay), px, py);
    if (auto id = firstAt(submenuLayout(W, content), px, py)) return id;
    if (auto id = firstAt(menuLayout(content), px, py))
        return enabledOrNone(*id, *id != MenuItem::separatorId && isMenuItemEnabled(*id, content));
    if (auto id = firstAt(portMenuLayout(W, content), px, py)) return enabledOrNone(*id, *id != "port:empty");
    if (auto id = firstAt(intervalMenuLayout(measurer, W, H, content), px, py)) return id;
    if (auto id = firstAt(captionButtonLayout(W), px, py)) return id;
    if (auto id = firstAt(menuBarLayout(), px, py)) return id;
    if (auto id = firstAt(toolbarLayout(measurer, W, content).regions, px, py))
        return enabledOrNone(*id, toolbarElementEnabled(*id, content));
    if (auto id = firstAt(logButtonLayout(measurer, W, content), px, py))
        return enabledOrNone(*id, isLogButtonEnabled(*id, content));
    return std::nullopt;
}

}  // namespace MainView
