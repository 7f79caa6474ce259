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
    return MainView::hitTest(x, y, W, H, content_, measurer_);
}

void MainWindowController::hoverRefresh(double x, double y, double W, double H) {
    content_.hovered = hitTest(x, y, W, H);
}

void MainWindowController::mouseDown(double x, double y, double W, double H) {
    const auto hit = hitTest(x, y, W, H);
    if (!hit) {
        // Beside a card's buttons a click does nothing; elsewhere it closes the menus.
        if (content_.overlay.isNone()) {
            closeAllMenus();
            repaint();
        }
        return;
    }

    const MainWindowCommands::Row* row = MainWindowCommands::rowFor(*hit);
    if (!row) {
        // An id of no row (a caption button while a menu was open): the click only closes the menus.
        closeAllMenus();
    } else if (pressRunsRow(*row, *hit, content_)) {
        run(*row, *hit, Through::press);
        using enum MainWindowCommands::AroundPress;
        if (row->around == closesMenusAndEnds || row->around == ends) return;
    }
    hoverRefresh(x, y, W, H);
    repaint();
}

void MainWindowController::run(const MainWindowCommands::Row& row, std::string_view id, Through through) {
    if (through == Through::press) {
        using enum MainWindowCommands::AroundPress;
        if (row.around == closesMenus || row.around == closesMenusAndEnds) closeAllMenus();
        if (row.flash == CommandFlash::pressed) flashPressed(std::string(id));
        if (row.how == CommandRun::deferred) {
            // The dialog runs its own loop: never inside the click.
            host_.releaseCapture();
            window_.post([this, command = row.run, id = std::string(id)] { command(*this, id); });
            return;
        }
    }
    row.run(*this, id);
}

void MainWindowController::toggleIntervalMenu() {
    content_.intervalMenuOpen = !content_.intervalMenuOpen;
    content_.menuOpen.reset();
    content_.submenuOpen.reset();
    content_.portMenu.reset();
}

void MainWindowController::toggleMenu(std::string_view id) {
    content_.submenuOpen.reset();
    content_.portMenu.reset();
    if (content_.menuOpen == id) {
        content_.menuOpen.reset();
    } else {
        content_.menuOpen = std::string(id);
    }
}

void MainWindowController::openLanguageSubmenu() { content_.submenuOpen = "mi:language"; }

void MainWindowController::togglePortMenu() {
    content_.menuOpen.reset();
    content_.intervalMenuOpen = false;
    if (content_.portMenu) {
        content_.portMenu.reset();
    } else {
        portMenuRows();
    }
}

void MainWindowController::choosePort(std::int64_t index) {
    if (!content_.portMenu || index < 0 || index >= static_cast<std::int64_t>(content_.portMenu->size())) return;
    const std::string port = (*content_.portMenu)[static_cast<std::size_t>(index)].port;
    closeAllMenus();
    const bool inUse = content_.portName == port && content_.connection.is<MainView::Connection::Connected>();
    if (!inUse) connect(port);
}

void MainWindowController::dismissCard() {
    content_.overlay = MainView::Overlay::None{};
    repaint();
}

void MainWindowController::closeMenusByKey() {
    closeAllMenus();
    repaint();
}

void MainWindowController::mouseMove(double x, double y, double W, double H) {
    const auto hit = hitTest(x, y, W, H);
    bool changed = hit != content_.hovered;
    content_.hovered = hit;
    if (content_.menuOpen && hit) {
        const std::string& id = *hit;
        if (id.starts_with("menu:") && content_.menuOpen != id) {
            // Moving along the menu bar switches menus.
            content_.menuOpen = id;
            content_.submenuOpen.reset();
            changed = true;
        } else if (id == "mi:language" && !content_.submenuOpen) {
            content_.submenuOpen = id;
            changed = true;
        } else if (id.starts_with("mi:") && id != "mi:language" && !id.starts_with("mi:lang:") &&
                   content_.submenuOpen) {
            content_.submenuOpen.reset();
            changed = true;
        }
    }
    if (changed) repaint();
}

void MainWindowController::mouseLeave() {
    if (!content_.hovered) return;
    content_.hovered.reset();
    repaint();
}

std::optional<CursorKind> MainWindowController::cursor(double x, double y, double W, double H) const {
    if (hitTest(x, y, W, H)) return CursorKind::hand;
    return std::nullopt;
}

void MainWindowController::keyDown(const KeyPress& press) {
    if (const MainWindowCommands::Row* row = MainWindowCommands::rowForKey(press, content_))
        run(*row, row->id.text, Through::key);
}

bool MainWindowController::sysKeyDown(std::int32_t virtualKey) {
    if (!content_.overlay.isNone()) return false;
    for (const auto& entry : MainView::menuBarEntries()) {
        if (accessCode(entry) != virtualKey) continue;
        toggleMenu(entry.id);
        repaint();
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
