#pragma once

#include "app/paint/CommandRow.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class PrintPreviewController;

// The print preview's commands, a row each: its ids with their keys. A press
// finds its row by the id the hit test answers, a key by its code; both run
// the row's command, and the hit test and the drawing ask the one isEnabled
// below (through the controller's).
namespace PrintPreviewCommands {

// When a row's element takes clicks and is drawn enabled, for the id that
// chose it (a member of a family).
using Condition = bool (*)(const PrintPreviewController& preview, std::string_view id);

// What follows a row's command.
enum class Then {
    repaint,
    nothing,  // the window is gone, or nothing it shows has changed
};

struct Row {
    using Run = void (*)(PrintPreviewController& preview, std::string_view id);

    Row(CommandId id, Condition enabled, Run run, Then then = Then::repaint, std::vector<CommandKey> keys = {})
        : id(id), enabled(enabled), run(run), then(then), keys(std::move(keys)) {}

    CommandId id;
    Condition enabled;
    Run run;
    Then then;
    std::vector<CommandKey> keys;
};

// The rows, then the command only a key reaches.
std::span<const Row> rows();

const Row* rowFor(std::string_view id);
const Row* rowForKey(std::int32_t key);

// Whether the element takes clicks: its row's condition; false without a row.
bool isEnabled(std::string_view id, const PrintPreviewController& preview);

}  // namespace PrintPreviewCommands
