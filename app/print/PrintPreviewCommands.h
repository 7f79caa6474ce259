#pragma once

#include "app/paint/CommandRow.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class PrintPreviewController;

// The print preview's commands, a row each: its ids with their keys. A press
// finds its row by the id the hit test answers, a key by its code and
// modifiers; both run the row's command, and the hit test and the drawing
// ask the one isEnabled below (through the controller's).
namespace PrintPreviewCommands {

// When a row's element takes clicks and is drawn enabled.
using Condition = CommandCondition<PrintPreviewController>;

struct Row {
    using Run = void (*)(PrintPreviewController& preview, std::string_view id);

    Row(CommandId id, Condition enabled, Run run, CommandThen then = CommandThen::repaint,
        std::vector<CommandKey> keys = {})
        : id(id), enabled(enabled), run(run), then(then), keys(std::move(keys)) {}

    CommandId id;
    Condition enabled;
    Run run;
    // What follows the command, after a press and after a key alike.
    CommandThen then;
    // Its keys, whatever Ctrl and Shift.
    std::vector<CommandKey> keys;
    // When its keys act; null, as for every key of the preview: a page key
    // at the first or last page leaves the page where it is.
    Condition keyEnabled = nullptr;
};

// The rows, then the command only a key reaches.
std::span<const Row> rows();

const Row* rowFor(std::string_view id);
const Row* rowForKey(const KeyPress& press, const PrintPreviewController& preview);

// Whether the element takes clicks: its row's condition; false without a row.
bool isEnabled(std::string_view id, const PrintPreviewController& preview);

}  // namespace PrintPreviewCommands
