#pragma once

#include "app/paint/CommandRow.h"
#include "app/record/RecordViewContent.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class RecordWindowController;

// The record window's commands, a row each: its press table with the
// buttons of its dialogs, and its key table, in one. A press finds its row
// by the id the hit test answers, a key by its code and modifiers; both go
// through the controller's one run, and the hit test, the drawing and
// Ctrl+P ask the one isEnabled below.
namespace RecordWindowCommands {

// What a row's command is handed: the id that chose it (a member of a
// family), the press point, and for a key its code. A key hands the row's
// own id and no point.
struct Invocation {
    std::string_view id;
    double x = 0;
    double y = 0;
    std::int32_t key = 0;
};

// When a row is enabled or its key acts.
using Condition = CommandCondition<RecordView::Content>;

struct Row {
    using Run = void (*)(RecordWindowController& window, const Invocation& invocation);

    Row(CommandId id, CommandFlash flash, CommandRun how, Condition enabled, Run run, std::vector<CommandKey> keys = {},
        Condition keyEnabled = nullptr, CommandThen then = CommandThen::repaint)
        : id(id),
          flash(flash),
          how(how),
          enabled(enabled),
          run(run),
          keys(std::move(keys)),
          keyEnabled(keyEnabled),
          then(then) {}

    CommandId id;
    CommandFlash flash;
    // A key of a deferred row defers its command too.
    CommandRun how;
    // When its toolbar button takes clicks and is drawn enabled, which under
    // a dialog none is; a dialog's button, which the hit test answers
    // whenever its dialog is up, names here the dialog it serves. A press
    // runs the row only while it holds. Null for an element that is neither.
    Condition enabled;
    Run run;
    std::vector<CommandKey> keys;
    // When its keys act, where the key table gives them a condition of their
    // own; null: whenever a key reaches the row. A key whose condition fails
    // goes on to the rows below.
    Condition keyEnabled;
    // A row's key repaints the window after its command, unless the command
    // is deferred (it shows its change on its own turn) or the row says
    // nothing follows; a press repaints unless the row says nothing follows.
    CommandThen then;
};

// The rows in the key table's order, in which keys are tried: F1 and the
// dialogs' rows first, then the rows that take every key while a dialog or
// a text edit has them, then the press table's order, then the commands
// only keys reach.
std::span<const Row> rows();

// The row that answers the element id, or null.
const Row* rowFor(std::string_view id);
// The first row with a key the press fits whose key condition holds, or null.
const Row* rowForKey(const KeyPress& press, const RecordView::Content& content);

// Whether a toolbar button takes clicks: its row's condition while no dialog
// is shown; false for an id without such a row.
bool isEnabled(std::string_view id, const RecordView::Content& content);

// The selected item has at least one record: the table's keys ask it.
bool selectedHasRecords(const RecordView::Content& content);

}  // namespace RecordWindowCommands
