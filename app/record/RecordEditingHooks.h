#pragma once

#include "app/record/RecordSaving.h"
#include "app/record/RecordWindowHooks.h"
#include "core/chart/AnnotationClipboard.h"

#include <functional>
#include <memory>

// Fills a record window's editing, text and saving slots with the portable
// operations of AnnotationEditing, MarkStyleEditing, TextMarkEditing and
// RecordSaving.
namespace RecordEditingHooks {

// Mark editing, the colour panel, the mark clipboard (the process's shared
// one unless a test gives its own), text marks and the input method.
void installEditing(RecordWindowHooks& hooks);
void installEditing(RecordWindowHooks& hooks, AnnotationClipboard& clipboard);

// What a window's save and export use: its Save As dialog, key and disk.
using AccessFor = std::function<std::unique_ptr<RecordSaving::Access>(RecordWindowController&)>;
// Save, Save As and CSV export; after a save the window is retitled, since
// an opened file's window is named after the file just written.
void installSaving(RecordWindowHooks& hooks, AccessFor accessFor);

}  // namespace RecordEditingHooks
