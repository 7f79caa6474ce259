#include "app/main/MainViewMenus.h"

#include "app/main/MainWindowCommands.h"
#include "core/text/L10n.h"

namespace MainView {
namespace {

// Its shortcut is the one its command's row shows.
MenuItem item(std::string id, const StringKey& label, std::string icon) {
    MenuItem result;
    if (const MainWindowCommands::Row* row = MainWindowCommands::rowFor(id)) result.shortcut = row->shortcut;
    result.id = std::move(id);
    result.label = L10n::tr(label);
    result.icon = std::move(icon);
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
    if (menuId == "menu:file")
        return {item("mi:open", StringKey::menuFileOpen, "open"),
                item("mi:download", StringKey::menuFileDownload, "download"), separator(),
                item("mi:exit", StringKey::menuFileExit, "exit")};
    if (menuId == "menu:view") {
        MenuItem language = item("mi:language", StringKey::menuViewLanguage, "language");
        language.hasSubmenu = true;
        return {language};
    }
    if (menuId == "menu:help")
        return {item("mi:manual", StringKey::menuHelpManual, "help"), separator(),
                item("mi:about", StringKey::menuHelpAbout, "about"),
                item("mi:version", StringKey::menuHelpVersion, "version")};
    return {};
}

std::vector<MenuItem> languageMenuItems(std::string_view parentId) {
    if (parentId != "mi:language") return {};
    const auto& texts = L10n::shared();
    const auto current = texts.currentCode();
    const LanguageCatalog catalog = texts.catalog();  // a copy: the loop must not outlive it
    std::vector<MenuItem> items;
    for (const auto& bundle : catalog.bundles()) {
        MenuItem entry;
        entry.id = "mi:lang:" + bundle.code;
        entry.label = bundle.name;
        entry.checked = current && *current == bundle.code;
        entry.font = bundle.font;
        items.push_back(std::move(entry));
    }
    return items;
}

}  // namespace MainView
