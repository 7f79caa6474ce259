#include "app/main/MainWindowCommands.h"

#include "app/main/HelpLauncherTopics.h"
#include "app/main/MainViewControls.h"
#include "app/main/MainWindowController.h"
#include "core/text/L10n.h"
#include "core/ui/ElementId.h"

namespace MainWindowCommands {
namespace {

using MainView::Content;
using Window = MainWindowController;

constexpr std::int32_t keyEnter = 0x0D;
constexpr std::int32_t keyEscape = 0x1B;

bool always(const Content&, std::string_view) {
    return true;
}
bool never(const Content&, std::string_view) {
    return false;
}
bool logButton(const Content& content, std::string_view id) {
    return MainView::isLogButtonEnabled(id, content);
}
bool downloadPossible(const Content& content, std::string_view) {
    return MainView::isDownloadPossible(content);
}
bool loggerStopped(const Content& content, std::string_view) {
    return content.logState == LiveLogger::State::stopped;
}
bool languagesListed(const Content&, std::string_view) {
    return !L10n::shared().catalog().isEmpty();
}
bool cardShown(const Content& content, std::string_view) {
    return !content.overlay.isNone();
}
bool noCardShown(const Content& content, std::string_view) {
    return content.overlay.isNone();
}

bool deviceKeyEnabled(const Content& content, std::string_view id) {
    for (const auto& key : MainView::deviceKeys(content))
        if (key.id == id) return MainView::isDeviceKeyEnabled(key.command, content);
    return false;
}

std::string_view after(std::string_view id, std::string_view prefix) {
    return id.substr(prefix.size());
}

// The texts a row shows beside its command.
Row shown(Row row, std::string_view shortcut, const StringKey* tip) {
    row.shortcut = shortcut;
    row.tip = tip;
    return row;
}

const std::vector<Row>& table() {
    using enum CommandRun;
    using enum CommandFlash;
    using enum AroundPress;
    static const std::vector<Row> made{
        shown({commandId("log:start"), pressed, atOnce, closesMenus, logButton,
               [](Window& w, std::string_view) { w.startLogging(); }},
              {}, &StringKey::tipLogStart),
        shown({commandId("log:pause"), pressed, atOnce, closesMenus, logButton,
               [](Window& w, std::string_view) { w.pauseLogging(); }},
              {}, &StringKey::tipLogPause),
        shown({commandId("log:stop"), pressed, atOnce, closesMenus, logButton,
               [](Window& w, std::string_view) { w.stopLogging(); }},
              {}, &StringKey::tipLogStop),
        shown({commandId("log:interval"), none, atOnce, plain, logButton,
               [](Window& w, std::string_view) { w.toggleIntervalMenu(); }},
              {}, &StringKey::tipInterval),
        // The menu closes whether or not a choice was made.
        {commandFamily("logiv:"), none, atOnce, plain, nullptr,
         [](Window& w, std::string_view id) {
             if (const auto index = ElementId::indexAfter(id, "logiv:")) w.chooseLogInterval(static_cast<int>(*index));
             w.closeAllMenus();
         }},
        shown({commandId("mi:open"),
               none,
               deferred,
               closesMenus,
               always,
               [](Window& w, std::string_view) { w.showOpenDialog(); },
               {ctrlKey('O')},
               noCardShown},
              "Ctrl+O", nullptr),
        shown({commandId("tool:open"), pressed, deferred, closesMenus, always,
               [](Window& w, std::string_view) { w.showOpenDialog(); }},
              {}, &StringKey::tipOpen),
        // The download closes every menu when it starts, and does nothing while a card is shown.
        shown({commandId("mi:download"),
               none,
               atOnce,
               plain,
               downloadPossible,
               [](Window& w, std::string_view) { w.startDownload(); },
               {ctrlKey('D')}},
              "Ctrl+D", nullptr),
        shown({commandId("tool:download"), pressed, atOnce, plain, downloadPossible,
               [](Window& w, std::string_view) { w.startDownload(); }},
              {}, &StringKey::tipDownload),
        {commandFamily("menu:"), none, atOnce, plain, nullptr,
         [](Window& w, std::string_view id) { w.toggleMenu(id); }},
        {commandId("mi:language"), none, atOnce, plain, languagesListed,
         [](Window& w, std::string_view) { w.openLanguageSubmenu(); }},
        {commandFamily("mi:lang:"), none, atOnce, closesMenus, always,
         [](Window& w, std::string_view id) { w.setLanguage(std::string(after(id, "mi:lang:"))); }},
        shown({commandId("mi:exit"), none, atOnce, closesMenusAndEnds, always,
               [](Window& w, std::string_view) { w.closeRequested(); }},
              "Alt+F4", nullptr),
        // F1 asks for the topic of what the window shows; the menu row always for the manual.
        shown({commandId("mi:manual"), none, atOnce, closesMenus, always,
               [](Window& w, std::string_view) { w.openHelp(HelpTopicFor::manual); }},
              "F1", nullptr),
        {commandId("mi:about"), none, atOnce, closesMenus, always,
         [](Window& w, std::string_view) { w.showCard(MainView::Overlay::About{}); }},
        {commandId("mi:version"), none, atOnce, closesMenus, always,
         [](Window& w, std::string_view) { w.showCard(MainView::Overlay::Version{}); }},
        {commandId("port"), none, atOnce, plain, loggerStopped,
         [](Window& w, std::string_view) { w.togglePortMenu(); }},
        {commandId("port:rescan"), none, atOnce, closesMenus, always,
         [](Window& w, std::string_view) { w.startSearch(); }},
        // The row of an empty port list says so and takes no clicks.
        {commandId("port:empty"), none, atOnce, plain, never, [](Window&, std::string_view) {}},
        {commandFamily("port:"), none, atOnce, plain, always,
         [](Window& w, std::string_view id) {
             if (const auto index = ElementId::indexAfter(id, "port:")) w.choosePort(*index);
         }},
        {commandFamily("key:"), none, atOnce, closesMenus, deviceKeyEnabled,
         [](Window& w, std::string_view id) { w.pressDeviceKey(std::string(id)); }},

        // Only keys reach these. Enter dismisses the quit confirmation too; it never confirms it.
        {{},
         none,
         atOnce,
         plain,
         nullptr,
         [](Window& w, std::string_view) { w.dismissCard(); },
         {{keyEnter}, {keyEscape}},
         cardShown},
        {{},
         none,
         atOnce,
         plain,
         nullptr,
         [](Window& w, std::string_view) { w.closeMenusByKey(); },
         {{keyEscape}},
         noCardShown},
    };
    return made;
}

}  // namespace

std::span<const Row> rows() {
    return table();
}

const Row* rowFor(std::string_view id) {
    return rowAnswering(table(), id);
}

const Row* rowForKey(std::int32_t key, bool ctrlDown, const Content& content) {
    for (const Row& row : table())
        for (const CommandKey& k : row.keys)
            if (k.matches(key, ctrlDown, false) && (!row.keyEnabled || row.keyEnabled(content, row.id.text)))
                return &row;
    return nullptr;
}

bool isEnabled(std::string_view id, const Content& content) {
    const Row* row = rowFor(id);
    return row && row->enabled && row->enabled(content, id);
}

}  // namespace MainWindowCommands
