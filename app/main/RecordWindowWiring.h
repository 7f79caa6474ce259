#pragma once

#include <memory>

class RecordWindowController;
class RecordWindowRegistry;

// This is where a record window of the program gets its hooks: the
// registry's callbacks (its close unlists it, its Open and Help go to the
// main window), mark and text editing, saving and CSV export through the
// Save As dialog and the installation's key, and printing with its preview.
// The record window knows none of the rooms behind them, only the slots
// they fill (RecordWindowHooks and its onClosed, onOpenFile and onHelp).
// The registry calls this for every window it lists.
void wireRecordWindow(RecordWindowRegistry& registry, const std::shared_ptr<RecordWindowController>& window);
