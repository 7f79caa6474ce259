#pragma once

#include "app/record/RecordWindowState.h"
#include "core/chart/AnnotationClipboard.h"
#include "core/chart/ChartAnnotationHit.h"
#include "core/chart/ChartGeometry.h"

#include <optional>
#include <string_view>

// Drawing, selecting, moving, resizing, copying and deleting the marks of a
// record window's selected item, over the window's state. Every change of the
// mark list is one step of the window's undo history; the caller repaints
// after each call.
namespace AnnotationEditing {

// Pixels within which the pointer grabs a mark.
inline constexpr double hitTolerance = 6;
// A drawn line or box shorter than 6 pixels (squared) is dropped.
inline constexpr double smallestMarkSquared = 36;

// Keys held at the time of a pointer move.
struct Modifiers {
    bool shift = false;  // keeps a move to one axis; a text resize proportional
    bool ctrl = false;   // moves a copy instead of the mark
};

enum class HistoryStep { undo, redo };

// The one mark clipboard of the process, shared by every record window, so a
// mark copied in one window pastes in another. Not the system clipboard.
AnnotationClipboard& sharedClipboard();

// One paste offset (12 pixels right and down) in data units at the geometry's zoom.
AnnotationClipboard::Offset pasteOffset(const ChartGeometry& geometry, const ChartAnnotation& mark);

// The topmost mark within the tolerance of the point, text marks measured as drawn.
std::optional<ChartAnnotationHit::TopHit> markAt(const RecordWindowState& state, const ChartGeometry& geometry,
                                                 double x, double y);

// "tool:" followed by a name; a name that is no tool does nothing.
void selectTool(RecordWindowState& state, std::string_view name);

// A press on the chart: ends a text edit, then draws, types or grabs with
// the current tool. Without a geometry only the edit ends.
void chartPress(RecordWindowState& state, double x, double y, const std::optional<ChartGeometry>& geometry);
// Applies a mark or colour drag to the pointer; false for the other drags,
// which navigation handles.
bool dragUpdate(RecordWindowState& state, double x, double y, const ChartGeometry& geometry,
                Modifiers modifiers, double clientWidth);
// Ends a mark or colour drag (drag none, band none); false, changing
// nothing, for the other drags.
bool dragRelease(RecordWindowState& state, const std::optional<ChartGeometry>& geometry);

// "rec:delete", Delete and the second half of Ctrl+X; nothing while a text is typed.
void deleteSelectedMark(RecordWindowState& state);
// Ctrl+C: the selected mark becomes the clipboard's only item.
void copySelectedMark(const RecordWindowState& state, AnnotationClipboard& clipboard);
void cutSelectedMark(RecordWindowState& state, AnnotationClipboard& clipboard);
// Ctrl+V: new copies of the clipboard's marks, one offset further each time.
void paste(RecordWindowState& state, AnnotationClipboard& clipboard,
           const std::optional<ChartGeometry>& geometry);

// "rec:undo", "rec:redo", Ctrl+Z, Ctrl+Shift+Z; a text edit is committed first.
void performHistory(RecordWindowState& state, HistoryStep step);
void applyHistoryResult(RecordWindowState& state, AnnotationList snapshot);

}  // namespace AnnotationEditing
