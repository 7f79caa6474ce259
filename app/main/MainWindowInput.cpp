// The main window's input: clicks by element id, hover and menu tracking, the
// cursor, and the keys.
#include "app/main/MainWindowController.h"

#include "app/main/HelpLauncherTopics.h"
#include "app/main/MainViewHitTest.h"
#include "app/main/MainViewMenus.h"
#include "core/text/L10n.h"
#include "core/text/MnemonicLabel.h"
#include "core/ui/ElementId.h"

#include <string_view>

namespace {

constexpr std::int32_t keyEnter = 0x0D;
constexpr std::int32_t keyEscape = 0x1B;
constexpr std::int32_t keyD = 0x44;
constexpr std::int32_t keyO = 0x4F;
constexpr std::int32_t keyF1 = 0x70;

// The ASCII code of a menu-bar entry's access key; none for a key that is not
// one ASCII character (a CR LF pair counts as 10).
std::optional<std::int32_t> accessCode(const MainView::MenuBarEntry& entry) {
    const auto key = MnemonicLabel::parse(L10n::tr(entry.labelKey)).accessKey();
    if (!key) return std::nullopt;
    if (*key == "\r\n") return 10;
    if (key->size() == 1 && static_cast<unsigned char>((*key)[0]) < 0x80) return static_cast<unsigned char>((*key)[0]);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> MainWindowController::hitTest(double x, double y, double W, double H) const {
    return MainView::hitTest(x, y, W, H, content, measurer);
}

void MainWindowController::hoverRefresh(double x, double y, double W, double H) {
    content.hovered = hitTest(x, y, W, H);
}

void MainWindowController::mouseDown(double x, double y, double W, double H) {
    const auto hit = hitTest(x, y, W, H);

    if (!content.overlay.isNone()) {
        if (!hit) return;
        if (*hit == "ov:confirm" && content.overlay.is<MainView::Overlay::ConfirmQuit>()) {
            quit();
            return;
        }
        if (*hit == "ov:ok") {
            content.overlay = MainView::Overlay::None{};
        } else if (*hit == "ov:cancel") {
            cancelDownload();
        }
        hoverRefresh(x, y, W, H);
        host_.repaint();
        return;
    }

    if (!hit) {
        closeAllMenus();
        host_.repaint();
        return;
    }

    const std::string& id = *hit;
    if (id == "log:start" || id == "log:pause" || id == "log:stop") {
        closeAllMenus();
        flashPressed(id);
        if (id == "log:start") startLogging();
        if (id == "log:pause") pauseLogging();
        if (id == "log:stop") stopLogging();
    } else if (id == "log:interval") {
        content.intervalMenuOpen = !content.intervalMenuOpen;
        content.menuOpen.reset();
        content.submenuOpen.reset();
        content.portMenu.reset();
    } else if (id.starts_with("logiv:")) {
        if (const auto index = ElementId::indexAfter(id, "logiv:")) chooseLogInterval(static_cast<int>(*index));
        closeAllMenus();
    } else if (id == "mi:open" || id == "tool:open") {
        if (id == "tool:open") flashPressed(id);
        closeAllMenus();
        // The dialog runs its own loop: never inside the click.
        host_.releaseCapture();
        host_.after(0, [this] { showOpenDialog(); });
    } else if (id == "mi:download" || id == "tool:download") {
        if (id == "tool:download") flashPressed(id);
        startDownload();
    } else if (id.starts_with("menu:")) {
        content.submenuOpen.reset();
        content.portMenu.reset();
        if (content.menuOpen == id) {
            content.menuOpen.reset();
        } else {
            content.menuOpen = id;
        }
    } else if (id == "mi:language") {
        content.submenuOpen = id;
    } else if (id.starts_with("mi:lang:")) {
        closeAllMenus();
        setLanguage(id.substr(std::string_view("mi:lang:").size()));
    } else if (id == "mi:exit") {
        closeAllMenus();
        closeRequested();
        return;
    } else if (id == "mi:manual") {
        closeAllMenus();
        openHelp(HelpTopicFor::manual);
    } else if (id == "mi:about") {
        closeAllMenus();
        content.overlay = MainView::Overlay::About{};
    } else if (id == "mi:version") {
        closeAllMenus();
        content.overlay = MainView::Overlay::Version{};
    } else if (id == "port") {
        content.menuOpen.reset();
        content.intervalMenuOpen = false;
        if (content.portMenu) {
            content.portMenu.reset();
        } else {
            portMenuRows();
        }
    } else if (id == "port:rescan") {
        closeAllMenus();
        startSearch();
    } else if (id.starts_with("port:")) {
        const auto index = ElementId::indexAfter(id, "port:");
        if (index && content.portMenu && *index >= 0 && *index < static_cast<std::int64_t>(content.portMenu->size())) {
            const std::string port = (*content.portMenu)[static_cast<std::size_t>(*index)].port;
            closeAllMenus();
            const bool inUse = content.portName == port && content.connection.is<MainView::Connection::Connected>();
            if (!inUse) connect(port);
        }
    } else if (id.starts_with("key:")) {
        closeAllMenus();
        pressDeviceKey(id);
    } else {
        closeAllMenus();
    }
    hoverRefresh(x, y, W, H);
    host_.repaint();
}

void MainWindowController::mouseMove(double x, double y, double W, double H) {
    const auto hit = hitTest(x, y, W, H);
    bool changed = hit != content.hovered;
    content.hovered = hit;
    if (content.menuOpen && hit) {
        const std::string& id = *hit;
        if (id.starts_with("menu:") && content.menuOpen != id) {
            // Moving along the menu bar switches menus.
            content.menuOpen = id;
            content.submenuOpen.reset();
            changed = true;
        } else if (id == "mi:language" && !content.submenuOpen) {
            content.submenuOpen = id;
            changed = true;
        } else if (id.starts_with("mi:") && id != "mi:language" && !id.starts_with("mi:lang:") &&
                   content.submenuOpen) {
            content.submenuOpen.reset();
            changed = true;
        }
    }
    if (changed) host_.repaint();
}

void MainWindowController::mouseLeave() {
    if (!content.hovered) return;
    content.hovered.reset();
    host_.repaint();
}

std::optional<CursorKind> MainWindowController::cursor(double x, double y, double W, double H) const {
    if (hitTest(x, y, W, H)) return CursorKind::hand;
    return std::nullopt;
}

void MainWindowController::keyDown(std::int32_t virtualKey, bool controlDown) {
    if (virtualKey == keyF1) {
        helpKey();
        return;
    }
    if (content.overlay.is<MainView::Overlay::Download>()) {
        if (virtualKey == keyEscape && downloadCancel) cancelDownload();
        return;
    }
    const bool cardShown = !content.overlay.isNone();
    if (virtualKey == keyD && controlDown) {
        startDownload();
    } else if (virtualKey == keyO && controlDown && !cardShown) {
        showOpenDialog();
    } else if ((virtualKey == keyEnter || virtualKey == keyEscape) && cardShown) {
        // Enter dismisses the quit confirmation too; it never confirms it.
        content.overlay = MainView::Overlay::None{};
        host_.repaint();
    } else if (virtualKey == keyEscape) {
        closeAllMenus();
        host_.repaint();
    }
}

bool MainWindowController::sysKeyDown(std::int32_t virtualKey) {
    if (!content.overlay.isNone()) return false;
    for (const auto& entry : MainView::menuBarEntries()) {
        if (accessCode(entry) != virtualKey) continue;
        content.submenuOpen.reset();
        content.portMenu.reset();
        if (content.menuOpen == entry.id) {
            content.menuOpen.reset();
        } else {
            content.menuOpen = entry.id;
        }
        host_.repaint();
        return true;
    }
    // Alt+F4 and the window menu stay the system's.
    return false;
}

bool MainWindowController::sysChar(std::int32_t characterCode) const {
    for (const auto& entry : MainView::menuBarEntries()) {
        const auto code = accessCode(entry);
        if (code && (characterCode == *code || characterCode == *code + 32)) return true;
    }
    return false;
}
