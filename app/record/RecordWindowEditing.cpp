// The record window's side of mark editing, text marks and the input method:
// the controller hands its state, geometry and keys to the editors.
#include "app/record/RecordWindowController.h"

#include "app/record/AnnotationEditing.h"
#include "app/record/MarkStyleEditing.h"
#include "app/record/SelectedMarks.h"
#include "app/record/TextMarkEditing.h"

// Maps the flag onto the editing module's undo or redo step; the step itself works on the whole
// window state.
void RecordWindowController::performHistory(bool redo) {
    using AnnotationEditing::HistoryStep;
    AnnotationEditing::performHistory(state_, redo ? HistoryStep::redo : HistoryStep::undo);
}

void RecordWindowController::chartPress(double x, double y) {
    // The geometry is empty when no chart is current, and the editing module gets that empty value
    // as it is.
    AnnotationEditing::chartPress(state_, x, y, chartGeometry());
}

void RecordWindowController::deleteSelectedMark() { AnnotationEditing::deleteSelectedMark(state_); }

void RecordWindowController::toggleColorPanel() { MarkStyleEditing::toggleColorPanel(state_); }

void RecordWindowController::cycleMarkWidth() { MarkStyleEditing::cycleMarkWidth(state_); }

void RecordWindowController::selectTool(std::string_view name) { AnnotationEditing::selectTool(state_, name); }

// Copy, cut and paste dereference clipboard_, so a clipboard must be set before any of them runs.
void RecordWindowController::copySelectedMark() { AnnotationEditing::copySelectedMark(state_, *clipboard_); }

void RecordWindowController::cutSelectedMark() { AnnotationEditing::cutSelectedMark(state_, *clipboard_); }

void RecordWindowController::pasteMark() { AnnotationEditing::paste(state_, *clipboard_, chartGeometry()); }

// Each Esc undoes one level only. With the panel open, a mark selected and a table cursor set, the
// first Esc closes the panel, the second deselects the mark and the third clears the cursor.
void RecordWindowController::stepBack() {
    auto& content = state_.content;
    if (content.colorPanelOpen)
        content.colorPanelOpen = false;
    else if (content.selectedMark)
        content.selectedMark.reset();
    else
        content.cursor.reset();
}

void RecordWindowController::colorPanelPress(double x, double y) {
    // Hands the point and the client width to the style editor, which works out which colour or
    // width the press lands on.
    MarkStyleEditing::updateColorPanel(state_, x, y, true, host_.viewSize().first);
}

void RecordWindowController::commitTextEdit() {
    TextMarkEditing::commitTextEdit(state_);
}

bool RecordWindowController::editingDragUpdate(double x, double y) {
    const std::optional<ChartGeometry> geometry = chartGeometry();
    // Without a chart there is nothing to drag against. Returning false lets mouseMove try its own
    // drags and then the hover.
    if (!geometry) return false;
    // Shift and Ctrl are read at each move, so pressing or releasing them in the middle of a drag
    // changes the drag at once.
    const AnnotationEditing::Modifiers modifiers{host_.shiftHeld(), host_.ctrlHeld()};
    return AnnotationEditing::dragUpdate(state_, x, y, *geometry, modifiers, host_.viewSize().first);
}

bool RecordWindowController::editingDragEnd() {
    return AnnotationEditing::dragRelease(state_, chartGeometry());
}

std::optional<ChartAnnotationHit::TopHit> RecordWindowController::markAt(double x, double y) const {
    const std::optional<ChartGeometry> geometry = chartGeometry();
    if (!geometry) return std::nullopt;
    return AnnotationEditing::markAt(state_, *geometry, x, y);
}

std::optional<CursorKind> RecordWindowController::markCursor(double x, double y) const {
    const auto top = markAt(x, y);
    if (!top) return std::nullopt;
    // A text grip asks for the diagonal resize shape; every other hit on a mark, whether body or
    // handle, asks for sizeAll.
    return top->hit.isResizeText() ? CursorKind::sizeNESW : CursorKind::sizeAll;
}

bool RecordWindowController::doubleClickMark(double x, double y) {
    const auto top = markAt(x, y);
    // The index comes from the hit test over the same mark list that is read on the next line.
    if (!top) return false;
    const ChartAnnotation& mark = SelectedMarks::marks(state_)[top->index];
    if (mark.kind == ChartAnnotation::Kind::text && !state_.content.editing)
        TextMarkEditing::beginTextEdit(state_, ChartAnnotation(mark));
    return true;
}

// Characters and the input method arrive outside the press and key tables,
// which repaint for themselves.
void RecordWindowController::charInput(const std::string& text) {
    TextMarkEditing::charInput(state_, text);
    // The repaint here is needed because these calls bypass the command tables that would
    // otherwise repaint.
    host_.repaint();
}

void RecordWindowController::imeComposition(const std::string& text) {
    TextMarkEditing::imeComposition(state_, text);
    host_.repaint();
}

void RecordWindowController::imeCommit(const std::string& text) {
    TextMarkEditing::imeCommit(state_, text);
    host_.repaint();
}

std::optional<Point> RecordWindowController::imeCaretPoint() const {
    // Gives no point when there is no chart; the text editor decides the rest.
    return TextMarkEditing::imeCaretPoint(state_, chartGeometry());
}
