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
// its keyboard table, the buttons of its cards, the menu that shows it with
// its text, icon and shortcut, its tooltip, and how its button is drawn. A
// click finds its row by the id the hit test answers, a key by its code and
// modifiers; both go through the controller's one run, and the hit test and
// the drawing ask the one isEnabled below.
namespace MainWindowCommands {

// When a row is enabled or its key acts.
using Condition = CommandCondition<MainView::Content>;

// What a press of a row does before and after its command.
enum class AroundPress {
    plain,
    closesMenus,  // every menu closes first
    // Nothing follows the command, not even the hover refresh and the repaint:
    // the command may close the window.
    closesMenusAndEnds,
    // The same without closing the menus: the command ends the program.
    ends,
};

// How the drawing shows a row's element; the painter of its bar or popup
// reads it from the row its region's id finds.
enum class Face {
    none,  // drawn with its menu, or not drawn by a row at all
    portButton,
    deviceKey,  // the key of deviceKeys() with its id
    iconButton,  // the row's icon, latched while its condition holds
    intervalButton,
    portRow,  // a port of the list, by its index
    emptyPortList,
    rescanRow,
};

// The colour a latched icon button shows.
enum class Latched { accent, alert };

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
    // When the element takes clicks and is drawn enabled; a click runs the
    // row only while it holds. A card's button, which the hit test answers
    // whenever its card is up, names here the card it serves. Null for an
    // element that is never held off (a menu-bar entry).
    Condition enabled;
    Run run;
    std::vector<CommandKey> keys;
    // When its keys act; null: whenever a key reaches the row. A key whose
    // condition fails goes on to the rows below.
    Condition keyEnabled;
    // The shortcut its menu row shows at the right; empty for none.
    std::string_view shortcut;
    // Its tooltip's text; null for none.
    const StringKey* tip = nullptr;
    Face face = Face::none;
    // The icon of its button or its menu row.
    std::string_view icon;
    // When an icon button shows latched, and in which colour; null: never.
    Condition latched = nullptr;
    Latched latchedColor = Latched::accent;
    // The menu-bar entry whose menu shows it, in the table's order; empty for none.
    std::string_view menu;
    // Its menu row's text, which may mark a mnemonic with "&".
    const StringKey* label = nullptr;
    bool separatorAbove = false;
    // Its menu row opens the language submenu.
    bool opensLanguages = false;
};

// The rows: first F1 and the cards' buttons, with the row that takes every
// key while the download card is up, then the click table's (exact ids
// before the prefixes they begin with), then the commands only keys reach.
// Keys are tried, and a menu shows its rows, in this order.
std::span<const Row> rows();

// The row that answers the element id, or null: the click table's last row,
// which only closes the menus.
const Row* rowFor(std::string_view id);
// The first row with a key the press fits whose key condition holds, or null.
const Row* rowForKey(const KeyPress& press, const MainView::Content& content);

// Whether the element takes clicks and is drawn enabled: its row's condition;
// false for an id without one.
bool isEnabled(std::string_view id, const MainView::Content& content);

}  // namespace MainWindowCommands
