#pragma once

#include "app/record/RecordWindowState.h"
#include "core/chart/ChartAnnotationHit.h"

#include <cstddef>
#include <optional>
#include <string>

// The marks of a record window's selected item, as every mark editor reads
// and writes them, and the bookkeeping around a change: the undo snapshot
// before it, the dirty item after it.
namespace SelectedMarks {

// The font size of a text mark whose width is not set.
inline constexpr double defaultTextSize = 14;

// The selected item's marks; empty without a selected item.
const AnnotationList& marks(const RecordWindowState& state);
// The selected mark, or null when none is selected or its id is not in the list.
const ChartAnnotation* selectedAnnotation(const RecordWindowState& state);
// The position of the first mark with this id.
std::optional<std::size_t> markIndex(const RecordWindowState& state, const std::string& id);
ChartAnnotation removeMark(AnnotationList& list, std::size_t position);
// Writes the list as the selected item's marks; nothing without a selected item.
void storeMarks(RecordWindowState& state, AnnotationList list);
// Records the list as it is, before a change.
void pushUndoSnapshot(RecordWindowState& state);
// The end of every recorded change: the item is dirty, the note gone.
void marksChanged(RecordWindowState& state);
// A text mark's box as it is drawn, measured in the window's own way.
ChartAnnotationHit::TextSize textSizeLookup(const RecordWindowState& state, const ChartAnnotation& mark);

}  // namespace SelectedMarks
