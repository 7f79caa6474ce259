/*
 * Turns the command table's rows into the items shown by the menu bar, its dropdown menus and the
 * language submenu. menuItems walks every row, keeps those whose menu matches, and puts a
 * separator item ahead of any row flagged for one. languageMenuItems instead builds its items from
 * the current language catalog, once the parent row is confirmed to open the languages.
 */
#include "app/main/MainViewMenus.h"

#include "app/main/MainWindowCommands.h"
#include "core/text/L10n.h"

namespace MainView {
namespace {

// A menu row as its command's row shows it.
MenuItem item(const MainWindowCommands::Row& row) {
    MenuItem result;
    result.id = std::string(row.id.text);
    // A row without a label key leaves the label empty; a present key is translated into the
    // current language on every call.
    if (row.label) result.label = L10n::tr(*row.label);
    result.shortcut = std::string(row.shortcut);
    result.hasSubmenu = row.opensLanguages;
    result.icon = std::string(row.icon);
    return result;
}

MenuItem separator() {
    MenuItem result;
    result.id = std::string(MenuItem::separatorId);
    return result;
}

}  // namespace

const std::vector<MenuBarEntry>& menuBarEntries() {
    static const std::vector<MenuBarEntry> entries{
        {"menu:file", StringKey::menuFile},
        {"menu:view", StringKey::menuView},
        {"menu:help", StringKey::menuHelp},
    };
    return entries;
}

std::vector<MenuItem> menuItems(std::string_view menuId) {
    std::vector<MenuItem> items;
    // An empty id means no menu is open, and it returns at once instead of matching rows whose
    // menu field is empty.
    if (menuId.empty()) return items;
    for (const MainWindowCommands::Row& row : MainWindowCommands::rows()) {
        if (row.menu != menuId) continue;
        if (row.separatorAbove) items.push_back(separator());
        items.push_back(item(row));
    }
    return items;
}

std::vector<MenuItem> languageMenuItems(std::string_view parentId) {
    const MainWindowCommands::Row* parent = MainWindowCommands::rowFor(parentId);
    if (!parent || !parent->opensLanguages) return {};
    const auto& texts = L10n::shared();
    const auto current = texts.currentCode();
    const LanguageCatalog catalog = texts.catalog();  // a copy: the loop must not outlive it
    std::vector<MenuItem> items;
    for (const auto& bundle : catalog.bundles()) {
        MenuItem entry;
        entry.id = "mi:lang:" + bundle.code;
        entry.label = bundle.name;
        // With no current language code, no entry is checked.
        entry.checked = current && *current == bundle.code;
        entry.font = bundle.font;
        items.push_back(std::move(entry));
    }
    return items;
}

}  // namespace MainView
