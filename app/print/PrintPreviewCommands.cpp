/*
 * The preview's command table, one static row per clickable id or id family, each with its enabled
 * condition, the controller method it runs, what follows it (a repaint unless stated) and any
 * keys. rowFor finds the row answering an id, rowForKey the row a key press matches, and isEnabled
 * asks the found row's condition. All four entry points share the one table, built on first use.
 * Family rows ("m-:", "m+:", "mv:") read the value's key from the id after its three-letter
 * prefix.
 */
#include "app/print/PrintPreviewCommands.h"

#include "app/print/PrintPreviewController.h"

namespace PrintPreviewCommands {
namespace {

using Preview = PrintPreviewController;
using Keys = PrintPreviewController;

// Condition of the rows whose element takes clicks in every state.
bool always(const Preview&, std::string_view) {
    return true;
}
// Condition of the value boxes: drawn, never enabled, so a click on one runs nothing.
bool never(const Preview&, std::string_view) {
    return false;
}

// The key of a step button's value ("top", "scale") after its three-letter prefix.
std::string key(std::string_view id) {
    // For example "m+:scale" gives "scale"; substr throws std::out_of_range for an id shorter than
    // three characters.
    return std::string(id.substr(3));
}

// A function-local static, so it is built once, on the first lookup. Page rows are enabled only
// away from the first or last page; do:print only while the settings have content. The rows that
// close the window are followed by nothing rather than a repaint. The last row has an empty id and
// no condition, so only F1 reaches it.
const std::vector<Row>& table() {
    using enum CommandThen;
    static const std::vector<Row> made{
        {commandId("chk:chart"), always, [](Preview& p, std::string_view) { p.toggleChart(); }},
        {commandId("chk:table"), always, [](Preview& p, std::string_view) { p.toggleTable(); }},
        {commandId("chk:header"), always, [](Preview& p, std::string_view) { p.toggleHeader(); }},
        {commandId("chk:pageno"), always, [](Preview& p, std::string_view) { p.togglePageNumber(); }},
        {commandId("dir:portrait"), always, [](Preview& p, std::string_view) { p.setLandscape(false); }},
        {commandId("dir:landscape"), always, [](Preview& p, std::string_view) { p.setLandscape(true); }},
        {commandId("paper:printer"), always, [](Preview& p, std::string_view) { p.choosePaper(false); }},
        {commandId("paper:a4"), always, [](Preview& p, std::string_view) { p.choosePaper(true); }},
        {commandId("page:prev"),
         [](const Preview& p, std::string_view) { return p.page > 0; },
         [](Preview& p, std::string_view) { p.previousPage(); },
         repaint,
         {{Keys::keyPageUp}, {Keys::keyLeft}}},
        {commandId("page:next"),
         [](const Preview& p, std::string_view) { return p.page < p.pageCount() - 1; },
         [](Preview& p, std::string_view) { p.nextPage(); },
         repaint,
         {{Keys::keyPageDown}, {Keys::keyRight}}},
        {commandId("do:print"), [](const Preview& p, std::string_view) { return p.doc.settings.hasContent(); },
         [](Preview& p, std::string_view) { p.printAndClose(); }, nothing},
        {commandId("do:close"), always, [](Preview& p, std::string_view) { p.close(); }, nothing, {{Keys::keyEscape}}},
        {commandId("win:close"), always, [](Preview& p, std::string_view) { p.close(); }, nothing},
        {commandFamily("m-:"), [](const Preview& p, std::string_view id) { return p.canStepAdjustable(key(id), -1); },
         [](Preview& p, std::string_view id) { p.stepAdjustable(key(id), -1); }},
        {commandFamily("m+:"), [](const Preview& p, std::string_view id) { return p.canStepAdjustable(key(id), +1); },
         [](Preview& p, std::string_view id) { p.stepAdjustable(key(id), +1); }},
        // A value between its step buttons shows, and takes no clicks.
        {commandFamily("mv:"), never, [](Preview&, std::string_view) {}},

        // Only a key reaches this.
        {{}, nullptr, [](Preview& p, std::string_view) { p.requestHelp(); }, nothing, {{Keys::keyF1}}},
    };
    return made;
}

}  // namespace

// The whole table as a span over the static vector, rows in the order they are listed.
std::span<const Row> rows() {
    return table();
}

const Row* rowFor(std::string_view id) {
    return rowAnswering(table(), id);
}

// The leading :: names the global helper, which this namespace's own rowForKey would otherwise
// hide.
const Row* rowForKey(const KeyPress& press, const PrintPreviewController& preview) {
    return ::rowForKey(table(), press, preview);
}

// The full id goes to the condition, so a family row's condition can read the key after the
// prefix.
bool isEnabled(std::string_view id, const PrintPreviewController& preview) {
    return rowEnabled(rowFor(id), id, preview);
}

}  // namespace PrintPreviewCommands
