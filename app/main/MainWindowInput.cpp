// The main window's input: clicks and keys through its command table with
// the one run of a row, hover and menu tracking, and the cursor.
#include "app/main/MainWindowController.h"

#include "app/main/MainViewHitTest.h"
#include "app/main/MainViewMenus.h"
#include "app/main/MainWindowCommands.h"
#include "core/text/L10n.h"
#include "core/text/MnemonicLabel.h"

#include <string_view>

namespace {

constexpr std::int32_t keyEscape = 0x1B;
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
    // Read in place: the hit test only reads, and nothing changes the content while it runs.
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
        window_.repaint();
        return;
    }

    if (!hit) {
        closeAllMenus();
        window_.repaint();
        return;
    }

    const MainWindowCommands::Row* row = MainWindowCommands::rowFor(*hit);
    if (!row) {
        // An id of no row (a caption button while a menu was open): the click only closes the menus.
        closeAllMenus();
    } else {
        run(*row, *hit, Through::press);
        if (row->around == MainWindowCommands::AroundPress::closesMenusAndEnds) return;
    }
    hoverRefresh(x, y, W, H);
    window_.repaint();
}

void MainWindowController::run(const MainWindowCommands::Row& row, std::string_view id, Through through) {
    if (through == Through::press) {
        if (row.around != MainWindowCommands::AroundPress::plain) closeAllMenus();
        if (row.flash == CommandFlash::pressed) flashPressed(std::string(id));
        if (row.how == CommandRun::deferred) {
            // The dialog runs its own loop: never inside the click.
            host_.releaseCapture();
            window_.after(0, [this, command = row.run, id = std::string(id)] { command(*this, id); });
            return;
        }
    }
    row.run(*this, id);
}

void MainWindowController::toggleIntervalMenu() {
    content.intervalMenuOpen = !content.intervalMenuOpen;
    content.menuOpen.reset();
    content.submenuOpen.reset();
    content.portMenu.reset();
}

void MainWindowController::toggleMenu(std::string_view id) {
    content.submenuOpen.reset();
    content.portMenu.reset();
    if (content.menuOpen == id) {
        content.menuOpen.reset();
    } else {
        content.menuOpen = std::string(id);
    }
}

void MainWindowController::openLanguageSubmenu() { content.submenuOpen = "mi:language"; }

void MainWindowController::showCard(MainView::Overlay card) { content.overlay = std::move(card); }

void MainWindowController::togglePortMenu() {
    content.menuOpen.reset();
    content.intervalMenuOpen = false;
    if (content.portMenu) {
        content.portMenu.reset();
    } else {
        portMenuRows();
    }
}

void MainWindowController::choosePort(std::int64_t index) {
    if (!content.portMenu || index < 0 || index >= static_cast<std::int64_t>(content.portMenu->size())) return;
    const std::string port = (*content.portMenu)[static_cast<std::size_t>(index)].port;
    closeAllMenus();
    const bool inUse = content.portName == port && content.connection.is<MainView::Connection::Connected>();
    if (!inUse) connect(port);
}

void MainWindowController::dismissCard() {
    content.overlay = MainView::Overlay::None{};
    window_.repaint();
}

void MainWindowController::closeMenusByKey() {
    closeAllMenus();
    window_.repaint();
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
    if (changed) window_.repaint();
}

void MainWindowController::mouseLeave() {
    if (!content.hovered) return;
    content.hovered.reset();
    window_.repaint();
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
    if (const MainWindowCommands::Row* row = MainWindowCommands::rowForKey(virtualKey, controlDown, content))
        run(*row, row->id.text, Through::key);
}

bool MainWindowController::sysKeyDown(std::int32_t virtualKey) {
    if (!content.overlay.isNone()) return false;
    for (const auto& entry : MainView::menuBarEntries()) {
        if (accessCode(entry) != virtualKey) continue;
        toggleMenu(entry.id);
        window_.repaint();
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
