#pragma once

#include "app/record/RecordWindowController.h"

#include <memory>

// This is where a record window of the program is joined to the rest: its
// owner (the registry: its close unlists it, its Open and Help go to the main
// window) and its printing with the preview. Editing and saving are the
// window's own. The registry calls this for every window it lists.
void wireRecordWindow(RecordWindowController& window, std::weak_ptr<RecordWindowController::Owner> owner);
