#pragma once

#include "app/main/MainViewContent.h"
#include "core/text/StringKey.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The menu bar, its dropdown menus and the language submenu: what they hold.
// Which menu shows an item, its text, icon and shortcut, and whether it may
// be chosen, its command's row says.
namespace MainView {

struct MenuBarEntry {
    std::string id;     // "menu:file", "menu:view", "menu:help"
    StringKey labelKey;  // its text may mark a mnemonic with "&"
};

struct MenuItem {
    std::string id;        // "-" for a separator row
    std::string label;     // may mark a mnemonic with "&"
    std::string shortcut;  // shown at the right; empty for none
    bool hasSubmenu = false;
    bool checked = false;
    std::optional<std::string> font;  // absent: the UI font
    std::optional<std::string> icon;  // the icon's name

    bool isSeparator() const { return id == separatorId; }
    static constexpr std::string_view separatorId = "-";

    bool operator==(const MenuItem&) const = default;
};

// File, View, Help; made once, their texts looked up on every use.
const std::vector<MenuBarEntry>& menuBarEntries();

// The items of a menu-bar entry, the rows of its commands in the table's
// order, with their texts in the current language; empty for any other id.
std::vector<MenuItem> menuItems(std::string_view menuId);

// For the row that opens the languages ("mi:language"), one item per language of the catalog in use, in catalog
// order, each named in its own font and checked when it is the current one;
// empty for any other id.
std::vector<MenuItem> languageMenuItems(std::string_view parentId);

}  // namespace MainView
