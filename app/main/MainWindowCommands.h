#pragma once

#include "app/main/MainViewContent.h"
#include "app/paint/CommandRow.h"
#include "core/text/StringKey.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class MainWindowController;

// The main window's commands, a row each: its click table with the keys of
// its keyboard table, the shortcut its menu row shows and its tooltip. A
// click finds its row by the id the hit test answers, a key by its code;
// both go through the controller's one run, and the hit test and the
// drawing ask the one isEnabled below.
namespace MainWindowCommands {

// When a row is enabled or its key acts, for the id that chose it (a
// member of a family).
using Condition = bool (*)(const MainView::Content& content, std::string_view id);

// What a press of a row does before and after its command.
enum class AroundPress {
    plain,
    closesMenus,  // every menu closes first
    // Nothing follows the command, not even the hover refresh and the repaint:
    // the command may close the window.
    closesMenusAndEnds,
};

struct Row {
    using Run = void (*)(MainWindowController& window, std::string_view id);

    Row(CommandId id, CommandFlash flash, CommandRun how, AroundPress around, Condition enabled, Run run,
        std::vector<CommandKey> keys = {}, Condition keyEnabled = nullptr)
        : id(id),
          flash(flash),
          how(how),
          around(around),
          enabled(enabled),
          run(run),
          keys(std::move(keys)),
          keyEnabled(keyEnabled) {}

    CommandId id;
    CommandFlash flash;
    // A key runs its command at once: no capture is held then.
    CommandRun how;
    AroundPress around;
    // When the element takes clicks and is drawn enabled; null for an element
    // the hit test never asks (a card button, a menu-bar entry).
    Condition enabled;
    Run run;
    std::vector<CommandKey> keys;
    // When its keys act; null: whenever a key reaches the table.
    Condition keyEnabled;
    // The shortcut its menu row shows at the right; empty for none.
    std::string_view shortcut;
    // Its tooltip's text; null for none.
    const StringKey* tip = nullptr;
};

// The rows, in the click table's order (exact ids before the prefixes they
// begin with), then the commands only keys reach.
std::span<const Row> rows();

// The row that answers the element id, or null: the click table's last row,
// which only closes the menus.
const Row* rowFor(std::string_view id);
// The first row with this key whose key condition holds, or null.
const Row* rowForKey(std::int32_t key, bool ctrlDown, const MainView::Content& content);

// Whether the element takes clicks and is drawn enabled: its row's condition;
// false for an id without one.
bool isEnabled(std::string_view id, const MainView::Content& content);

}  // namespace MainWindowCommands
