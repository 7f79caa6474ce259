/*
 * Holds the record window's single command table and the conditions its rows test. Each row ties
 * an element id or an id family to several things: how its button flashes, whether it runs at once
 * or deferred, an enable condition over the content, the controller call it runs, its keys with
 * their own condition, and what follows. Keys are tried in table order, and the first fitting row
 * whose key condition holds takes the key, so row order decides which command a key reaches. The
 * toolbar, the drawing and Ctrl+P all read enabling through isEnabled.
 */
#include "app/record/RecordWindowCommands.h"

#include "app/help/HelpTopicFor.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordWindowController.h"
#include "core/ui/ElementId.h"

namespace RecordWindowCommands {
namespace {

using RecordView::Content;
using Window = RecordWindowController;
using Keys = RecordWindowController::Keys;

// Left and Right move the time window by this part of its span.
constexpr double keyPanFraction = 0.1;

// Zooming in stops a little above ten sample intervals; a chart of fewer
// than 11 points is never offered it.
double narrowestSpan(std::size_t count) {
    // Spans are fractions of the record, at most 1, so a limit of 1.01 can never be exceeded. With
    // 101 points the limit is 10 / 100 × 1.01 = 0.101, so zooming in stays offered while the shown
    // span is wider than about a tenth of the record.
    if (count < 11) return 1.01;
    return 10.0 / static_cast<double>(count - 1) * 1.01;
}

// This serves rows that are enabled in every state, such as Open.
bool always(const Content&, std::string_view) {
    return true;
}
bool hasItem(const Content& content, std::string_view) {
    return RecordView::selectedItem(content) != nullptr;
}

bool canZoomIn(const Content& content, std::string_view) {
    const RecordView::Item* item = RecordView::selectedItem(content);
    if (!item) return false;
    const std::size_t count = item->chartPoints().count();
    // The span compared here is that of shownWindow, which is already held to 0...1 and to the
    // minimum span.
    return count >= 2 && RecordView::shownWindow(content).span() > narrowestSpan(count);
}

bool canZoomOut(const Content& content, std::string_view) {
    return RecordView::selectedItem(content) && RecordView::isZoomedInTime(content);
}
bool canResetZoom(const Content& content, std::string_view) {
    return RecordView::selectedItem(content) && RecordView::isZoomed(content);
}
bool canUndo(const Content& content, std::string_view) {
    return RecordView::selectedItem(content) && content.history.canUndo();
}
bool canRedo(const Content& content, std::string_view) {
    return RecordView::selectedItem(content) && content.history.canRedo();
}
bool hasSelectedMark(const Content& content, std::string_view) {
    return content.selectedMark.has_value();
}
bool canDeleteMark(const Content& content, std::string_view) {
    // Unlike hasSelectedMark, which the copy and cut keys use, deleting also needs a selected
    // item.
    return RecordView::selectedItem(content) && content.selectedMark;
}
bool canDrawMarks(const Content& content, std::string_view) {
    // Drawing marks needs a chart of at least two points; the row for the tool buttons' family
    // uses this test.
    return RecordView::selectedChartCount(content) >= 2;
}

// Ctrl+P and Ctrl+Shift+P act while the Print button is enabled.
bool printEnabled(const Content& content, std::string_view) {
    // Because it goes through isEnabled, this also fails under any dialog, just as the button
    // itself does.
    return isEnabled("rec:print", content);
}

// Esc steps back one thing: the colour panel, else the selected mark, else
// the table cursor, which needs records.
bool canStepBack(const Content& content, std::string_view) {
    return content.colorPanelOpen || content.selectedMark || selectedHasRecords(content);
}
bool hasRecords(const Content& content, std::string_view) {
    return selectedHasRecords(content);
}
bool dialogShown(const Content& content, std::string_view) {
    // True while any dialog is shown, the close question included.
    return !content.overlay.isNone();
}
bool closeQuestionShown(const Content& content, std::string_view) {
    return content.overlay.isConfirmClose();
}
bool typing(const Content& content, std::string_view) {
    return content.editing.has_value();
}

std::vector<CommandKey> tableCursorKeys() {
    std::vector<CommandKey> keys;
    // Home, End, Page Up, Page Down, Up and Down each become a key of the table-cursor row.
    for (const std::int32_t code : {Keys::home, Keys::end, Keys::pageUp, Keys::pageDown, Keys::up, Keys::down})
        keys.push_back({code});
    return keys;
}

const std::vector<Row>& table() {
    using enum CommandRun;
    using enum CommandFlash;
    using enum CommandThen;
    // Built once on first call, and its order is the key order that rows() promises. F1 comes
    // first so that help works even under a dialog or a text edit; its row asks for no repaint.
    // The two catch-all rows with empty commands swallow any key while a dialog or a text edit is
    // up, so Delete while typing never deletes the selected mark. The confirm row asks for nothing
    // after closeSequence, which may already have destroyed the window.
    static const std::vector<Row> made{
        // In every state, dialogs and text edits included.
        {{},
         none,
         atOnce,
         nullptr,
         [](Window& w, const Invocation&) { w.requestHelp(HelpTopicFor::recordWindow(w.state().content.hovered)); },
         {{Keys::f1}},
         nullptr,
         nothing},
        // A dialog's buttons. OK, Enter and Esc close any dialog; in the unsaved-changes question that keeps
        // the window open, and only its confirm closes it.
        {commandId("ov:ok"),
         none,
         atOnce,
         dialogShown,
         [](Window& w, const Invocation&) { w.showOverlay(RecordView::Overlay::none()); },
         {{Keys::enter}, {Keys::escape}},
         dialogShown},
        {commandId("ov:confirm"), none, atOnce, closeQuestionShown,
         [](Window& w, const Invocation&) { w.closeSequence(); }, {}, nullptr, nothing},
        // A dialog takes every other key, and a text edit every key: typing arrives as characters.
        {{}, none, atOnce, nullptr, [](Window&, const Invocation&) {}, {anyKey()}, dialogShown, nothing},
        {{}, none, atOnce, nullptr, [](Window&, const Invocation&) {}, {anyKey()}, typing, nothing},

        {commandId("rec:open"),
         pressed,
         deferred,
         always,
         [](Window& w, const Invocation&) { w.requestOpenFile(); },
         {ctrlKey('O')}},
        {commandId("rec:save"),
         pressed,
         deferred,
         hasItem,
         [](Window& w, const Invocation&) { w.save(false); },
         {ctrlKey('S')},
         hasRecords},
        {commandId("rec:saveAs"), pressed, deferred, hasItem, [](Window& w, const Invocation&) { w.save(true); }},
        {commandId("rec:csv"),
         pressed,
         deferred,
         hasItem,
         [](Window& w, const Invocation&) { w.exportCSV(); },
         {ctrlKey('E')},
         hasRecords},
        {commandId("rec:print"),
         pressed,
         deferred,
         hasRecords,
         [](Window& w, const Invocation&) { w.print(false); },
         {{'P', Held::down, Held::up}},
         printEnabled},
        {commandId("rec:preview"),
         pressed,
         deferred,
         hasRecords,
         [](Window& w, const Invocation&) { w.print(true); },
         {{'P', Held::down, Held::down}},
         printEnabled},
        {commandId("rec:zoomIn"), pressed, atOnce, canZoomIn, [](Window& w, const Invocation&) { w.zoom(0.7); }},
        {commandId("rec:zoomOut"), pressed, atOnce, canZoomOut, [](Window& w, const Invocation&) { w.zoom(1.4); }},
        {commandId("rec:zoomReset"), pressed, atOnce, canResetZoom,
         [](Window& w, const Invocation&) { w.zoomReset(); }},
        {commandId("rec:undo"),
         pressed,
         atOnce,
         canUndo,
         [](Window& w, const Invocation&) { w.performHistory(false); },
         {{'Z', Held::down, Held::up}}},
        {commandId("rec:redo"),
         pressed,
         atOnce,
         canRedo,
         [](Window& w, const Invocation&) { w.performHistory(true); },
         {{'Z', Held::down, Held::down}}},
        {commandId("rec:delete"),
         pressed,
         atOnce,
         canDeleteMark,
         [](Window& w, const Invocation&) { w.deleteSelectedMark(); },
         {{Keys::deleteKey}}},
        {commandId("mark:color"), none, atOnce, hasItem, [](Window& w, const Invocation&) { w.toggleColorPanel(); }},
        {commandId("mark:width"), pressed, atOnce, hasItem, [](Window& w, const Invocation&) { w.cycleMarkWidth(); }},
        {commandFamily("tool:"), none, atOnce, canDrawMarks,
         [](Window& w, const Invocation& i) { w.selectTool(i.id.substr(std::string_view("tool:").size())); }},
        {commandId("chart"), none, atOnce, nullptr, [](Window& w, const Invocation& i) { w.chartPress(i.x, i.y); }},
        {commandId("axis:x"), none, atOnce, nullptr, [](Window& w, const Invocation& i) { w.startTimePan(i.x); }},
        {commandId("axis:y"), none, atOnce, nullptr, [](Window& w, const Invocation& i) { w.pressValueAxis(i.y); }},
        {commandId("scroll:thumb"), none, atOnce, nullptr, [](Window& w, const Invocation& i) { w.pressThumb(i.y); }},
        {commandId("scroll:track"), none, atOnce, nullptr, [](Window& w, const Invocation& i) { w.pressTrack(i.y); }},
        {commandFamily("group:"), none, atOnce, nullptr,
         [](Window& w, const Invocation& i) {
             // An id without a readable index gives nothing and the press does nothing. selectItem
             // itself also ignores an index outside the items or one that is already selected.
             if (const auto group = ElementId::indexAfter(i.id, "group:")) w.selectItem(*group);
         }},
        {commandFamily("row:"), none, atOnce, nullptr,
         [](Window& w, const Invocation& i) {
             // Likewise, a row id without a readable index is ignored here.
             if (const auto row = ElementId::indexAfter(i.id, "row:")) w.setTableCursor(*row);
         }},

        // Only keys reach these.
        {{}, none, atOnce, nullptr, [](Window& w, const Invocation&) { w.stepBack(); }, {{Keys::escape}}, canStepBack},
        {{},
         none,
         atOnce,
         nullptr,
         [](Window& w, const Invocation&) { w.copySelectedMark(); },
         {ctrlKey('C')},
         hasSelectedMark},
        {{},
         none,
         atOnce,
         nullptr,
         [](Window& w, const Invocation&) { w.cutSelectedMark(); },
         {ctrlKey('X')},
         hasSelectedMark},
        {{}, none, atOnce, nullptr, [](Window& w, const Invocation&) { w.pasteMark(); }, {ctrlKey('V')}},
        {{},
         none,
         atOnce,
         nullptr,
         [](Window& w, const Invocation& i) { w.moveTableCursorByKey(i.key); },
         tableCursorKeys(),
         hasRecords},
        {{},
         none,
         atOnce,
         nullptr,
         [](Window& w, const Invocation& i) { w.panBy(i.key == Keys::left ? -keyPanFraction : keyPanFraction); },
         {{Keys::left}, {Keys::right}},
         hasRecords},
    };
    // This returns a reference to the static table, so rowFor and rowForKey can hand out pointers
    // into it.
    return made;
}

}  // namespace

std::span<const Row> rows() {
    return table();
}

const Row* rowFor(std::string_view id) {
    return rowAnswering(table(), id);
}

// The leading :: reaches the global rowForKey over the table; unqualified, the name would find
// this function first.
const Row* rowForKey(const KeyPress& press, const Content& content) {
    return ::rowForKey(table(), press, content);
}

bool isEnabled(std::string_view id, const Content& content) {
    // The overlay test comes first, so under any dialog every toolbar button is disabled, whatever
    // its row's condition says.
    return content.overlay.isNone() && rowEnabled(rowFor(id), id, content);
}

bool selectedHasRecords(const Content& content) {
    const RecordView::Item* item = RecordView::selectedItem(content);
    // This is false when there is no selected item, as well as when the selected item has no
    // records.
    return item && !item->dataset.records.empty();
}

}  // namespace RecordWindowCommands
