/*
 * Builds the main window's single command table and answers lookups into it. Each Row ties an
 * element id or id family to a press effect, an enable condition, keys, and drawing and menu data.
 * Small builders (inMenu, iconButton, drawn, belowSeparator, opensLanguages) take a row by value,
 * set a few fields and return it, so they nest around one another. Conditions are plain functions
 * of the view content and the element id, so one test serves clicks, keys and drawing. Row order
 * matters: exact ids such as port:rescan and port:empty stand above the port: family that shares
 * their prefix.
 */
#include "app/main/MainWindowCommands.h"

#include "app/help/HelpTopicFor.h"
#include "app/main/MainViewControls.h"
#include "app/main/MainWindowController.h"
#include "core/text/L10n.h"
#include "core/ui/ElementId.h"

namespace MainWindowCommands {
namespace {

using MainView::Content;
using Window = MainWindowController;

// Key codes that the table's key lists match a press against: Enter, Escape and F1.
constexpr std::int32_t keyEnter = 0x0D;
constexpr std::int32_t keyEscape = 0x1B;
constexpr std::int32_t keyF1 = 0x70;

// Conditions ignore whichever arguments they don't need. The id argument only matters for families
// such as key:, where one row serves many elements.
bool always(const Content&, std::string_view) {
    return true;
}
// Keeps a row permanently disabled; port:empty uses it so its row takes no clicks.
bool never(const Content&, std::string_view) {
    return false;
}
bool canStartLog(const Content& content, std::string_view) {
    return MainView::canStartLog(content);
}
bool canPauseLog(const Content& content, std::string_view) {
    return MainView::canPauseLog(content);
}
bool canStopLog(const Content& content, std::string_view) {
    return MainView::canStopLog(content);
}
bool canChooseLogInterval(const Content& content, std::string_view) {
    return MainView::canChooseLogInterval(content);
}
// Used as the start button's latched condition, so the button shows latched in the alert colour
// while logging runs.
bool logRunning(const Content& content, std::string_view) {
    return content.logState == LiveLogger::State::running;
}
// Latches the pause button in the default accent colour while logging is paused.
bool logPaused(const Content& content, std::string_view) {
    return content.logState == LiveLogger::State::paused;
}
bool downloadPossible(const Content& content, std::string_view) {
    return MainView::isDownloadPossible(content);
}
// The port button takes clicks only while the logger is stopped, so the port cannot change during
// a log run.
bool loggerStopped(const Content& content, std::string_view) {
    return content.logState == LiveLogger::State::stopped;
}
// The language entry is enabled only when the shared catalogue lists at least one language.
bool languagesListed(const Content&, std::string_view) {
    return !L10n::shared().catalog().isEmpty();
}
bool cardShown(const Content& content, std::string_view) {
    return !content.overlay.isNone();
}
// Gates Ctrl+O and the Escape menu close, so these keys fall through while a card is up.
bool noCardShown(const Content& content, std::string_view) {
    return content.overlay.isNone();
}
// Only the quit question enables ov:confirm; other cards leave it disabled.
bool quitQuestionShown(const Content& content, std::string_view) {
    return content.overlay.is<MainView::Overlay::ConfirmQuit>();
}
bool downloadCardShown(const Content& content, std::string_view) {
    return content.overlay.is<MainView::Overlay::Download>();
}

// Finds the device key whose id equals the full element id and asks whether its command is enabled
// in the current content. An id matching no listed key is disabled.
bool deviceKeyEnabled(const Content& content, std::string_view id) {
    for (const auto& key : MainView::deviceKeys(content))
        if (key.id == id) return MainView::isDeviceKeyEnabled(key.command, content);
    return false;
}

// Strips the prefix by length alone, without checking that it matches; callers pass the family
// prefix their row answers. For example, after("mi:lang:xx", "mi:lang:") gives "xx".
std::string_view after(std::string_view id, std::string_view prefix) {
    return id.substr(prefix.size());
}

// Where its menu shows it.
Row inMenu(Row row, std::string_view menu, const StringKey& label, std::string_view icon,
           std::string_view shortcut = {}) {
    row.shortcut = shortcut;
    row.menu = menu;
    row.label = &label;
    row.icon = icon;
    return row;
}
// Its menu row stands below a separator.
Row belowSeparator(Row row) {
    row.separatorAbove = true;
    return row;
}

Row opensLanguages(Row row) {
    row.opensLanguages = true;
    return row;
}

// How the drawing shows its element, and its tooltip.
Row drawn(Row row, Face face, const StringKey* tip = nullptr) {
    row.face = face;
    row.tip = tip;
    return row;
}
// A button of the toolbar or the logging panel that shows an icon.
Row iconButton(Row row, const StringKey& tip, std::string_view icon, Condition latched = nullptr,
               Latched color = Latched::accent) {
    // Goes through drawn so the face and tooltip are set in one place. A null latched condition
    // means the button never shows latched.
    row = drawn(row, Face::iconButton, &tip);
    row.icon = icon;
    row.latched = latched;
    row.latchedColor = color;
    return row;
}

const std::vector<Row>& table() {
    using enum CommandRun;
    using enum CommandFlash;
    using enum AroundPress;
    // A function-local static, built on the first call and reused by every exported function. Each
    // lambda captures nothing, so it converts to the plain function pointer Row::Run.
    static const std::vector<Row> made{
        // In every state, cards and menus included: what the window shows decides the topic.
        {{}, none, atOnce, plain, nullptr, [](Window& w, std::string_view) { w.helpKey(); }, {{keyF1}}},
        // The buttons of the cards. Only the quit question's confirm quits; nothing follows it.
        {commandId("ov:confirm"), none, atOnce, ends, quitQuestionShown,
         [](Window& w, std::string_view) { w.quit(); }},
        {commandId("ov:ok"), none, atOnce, plain, cardShown,
         [](Window& w, std::string_view) { w.showCard(MainView::Overlay::None{}); }},
        // While the download card is up Esc does what its button does, and no other key acts. Once the
        // download has ended, or while it is cancelling, Esc asks again harmlessly.
        {commandId("ov:cancel"), none, atOnce, plain, downloadCardShown,
         [](Window& w, std::string_view) { w.cancelDownload(); }, {{keyEscape}}, downloadCardShown},
        {{}, none, atOnce, plain, nullptr, [](Window&, std::string_view) {}, {anyKey()}, downloadCardShown},

        iconButton({commandId("log:start"), pressed, atOnce, closesMenus, canStartLog,
                    [](Window& w, std::string_view) { w.startLogging(); }},
                   StringKey::tipLogStart, "run", logRunning, Latched::alert),
        iconButton({commandId("log:pause"), pressed, atOnce, closesMenus, canPauseLog,
                    [](Window& w, std::string_view) { w.pauseLogging(); }},
                   StringKey::tipLogPause, "pause", logPaused),
        iconButton({commandId("log:stop"), pressed, atOnce, closesMenus, canStopLog,
                    [](Window& w, std::string_view) { w.stopLogging(); }},
                   StringKey::tipLogStop, "stop"),
        drawn({commandId("log:interval"), none, atOnce, plain, canChooseLogInterval,
               [](Window& w, std::string_view) { w.toggleIntervalMenu(); }},
              Face::intervalButton, &StringKey::tipInterval),
        // The menu closes whether or not a choice was made.
        {commandFamily("logiv:"), none, atOnce, plain, nullptr,
         [](Window& w, std::string_view id) {
             // A malformed index leaves the interval unchanged, and the cast narrows the parsed
             // index to int.
             if (const auto index = ElementId::indexAfter(id, "logiv:")) w.chooseLogInterval(static_cast<int>(*index));
             // Runs even when no index parsed, so the interval menu always closes.
             w.closeAllMenus();
         }},
        inMenu({commandId("mi:open"), none, deferred, closesMenus, always,
                [](Window& w, std::string_view) { w.showOpenDialog(); }, {ctrlKey('O')}, noCardShown},
               "menu:file", StringKey::menuFileOpen, "open", "Ctrl+O"),
        iconButton({commandId("tool:open"), pressed, deferred, closesMenus, always,
                    [](Window& w, std::string_view) { w.showOpenDialog(); }},
                   StringKey::tipOpen, "open"),
        // The download closes every menu when it starts, and does nothing while a card is shown.
        inMenu({commandId("mi:download"), none, atOnce, plain, downloadPossible,
                [](Window& w, std::string_view) { w.startDownload(); }, {ctrlKey('D')}},
               "menu:file", StringKey::menuFileDownload, "download", "Ctrl+D"),
        iconButton({commandId("tool:download"), pressed, atOnce, plain, downloadPossible,
                    [](Window& w, std::string_view) { w.startDownload(); }},
                   StringKey::tipDownload, "download"),
        {commandFamily("menu:"), none, atOnce, plain, nullptr,
         [](Window& w, std::string_view id) { w.toggleMenu(id); }},
        opensLanguages(inMenu({commandId("mi:language"), none, atOnce, plain, languagesListed,
                               [](Window& w, std::string_view) { w.openLanguageSubmenu(); }},
                              "menu:view", StringKey::menuViewLanguage, "language")),
        {commandFamily("mi:lang:"), none, atOnce, closesMenus, always,
         [](Window& w, std::string_view id) { w.setLanguage(std::string(after(id, "mi:lang:"))); }},
        belowSeparator(inMenu({commandId("mi:exit"), none, atOnce, closesMenusAndEnds, always,
                               [](Window& w, std::string_view) { w.closeRequested(); }},
                              "menu:file", StringKey::menuFileExit, "exit", "Alt+F4")),
        // F1 asks for the topic of what the window shows; the menu row always for the manual.
        inMenu({commandId("mi:manual"), none, atOnce, closesMenus, always,
                [](Window& w, std::string_view) { w.openHelp(HelpTopicFor::manual); }},
               "menu:help", StringKey::menuHelpManual, "help", "F1"),
        belowSeparator(inMenu({commandId("mi:about"), none, atOnce, closesMenus, always,
                               [](Window& w, std::string_view) { w.showCard(MainView::Overlay::About{}); }},
                              "menu:help", StringKey::menuHelpAbout, "about")),
        inMenu({commandId("mi:version"), none, atOnce, closesMenus, always,
                [](Window& w, std::string_view) { w.showCard(MainView::Overlay::Version{}); }},
               "menu:help", StringKey::menuHelpVersion, "version"),
        drawn({commandId("port"), none, atOnce, plain, loggerStopped,
               [](Window& w, std::string_view) { w.togglePortMenu(); }},
              Face::portButton),
        drawn({commandId("port:rescan"), none, atOnce, closesMenus, always,
               [](Window& w, std::string_view) { w.startSearch(); }},
              Face::rescanRow),
        // The row of an empty port list says so and takes no clicks.
        drawn({commandId("port:empty"), none, atOnce, plain, never, [](Window&, std::string_view) {}},
              Face::emptyPortList),
        drawn({commandFamily("port:"), none, atOnce, plain, always,
               [](Window& w, std::string_view id) {
                   // A port is chosen only when an index parses after "port:". The exact-id rows
                   // above keep port:rescan and port:empty from reaching this family.
                   if (const auto index = ElementId::indexAfter(id, "port:")) w.choosePort(*index);
               }},
              Face::portRow),
        drawn({commandFamily("key:"), none, atOnce, closesMenus, deviceKeyEnabled,
               [](Window& w, std::string_view id) { w.pressDeviceKey(std::string(id)); }},
              Face::deviceKey),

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
    // Returns a reference to the static, so spans and row pointers handed out stay valid for the
    // program's lifetime.
    return made;
}

}  // namespace

// A span over the static vector, in table order.
std::span<const Row> rows() {
    return table();
}

const Row* rowFor(std::string_view id) {
    return rowAnswering(table(), id);
}

// The leading :: reaches the global rowForKey. Without it, this function's own name would hide the
// global one inside the namespace.
const Row* rowForKey(const KeyPress& press, const Content& content) {
    return ::rowForKey(table(), press, content);
}

// Passes the id as well as its row, so family conditions such as deviceKeyEnabled see the full
// element id.
bool isEnabled(std::string_view id, const Content& content) {
    return rowEnabled(rowFor(id), id, content);
}

}  // namespace MainWindowCommands
