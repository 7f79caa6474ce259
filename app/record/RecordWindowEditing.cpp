// The record window's side of mark editing, text marks and the input method:
// the controller hands its state, geometry and keys to the editors.
#include "app/record/RecordWindowController.h"

#include "app/record/AnnotationEditing.h"
#include "app/record/MarkStyleEditing.h"
#include "app/record/SelectedMarks.h"
#include "app/record/TextMarkEditing.h"

void RecordWindowController::performHistory(bool redo) {
    using AnnotationEditing::HistoryStep;
    AnnotationEditing::performHistory(state, redo ? HistoryStep::redo : HistoryStep::undo);
}

void RecordWindowController::chartPress(double x, double y) {
    AnnotationEditing::chartPress(state, x, y, chartGeometry());
}

void RecordWindowController::deleteSelectedMark() { AnnotationEditing::deleteSelectedMark(state); }

void RecordWindowController::toggleColorPanel() { MarkStyleEditing::toggleColorPanel(state); }

void RecordWindowController::cycleMarkWidth() { MarkStyleEditing::cycleMarkWidth(state); }

void RecordWindowController::selectTool(std::string_view name) { AnnotationEditing::selectTool(state, name); }

void RecordWindowController::copySelectedMark() { AnnotationEditing::copySelectedMark(state, *clipboard); }

void RecordWindowController::cutSelectedMark() { AnnotationEditing::cutSelectedMark(state, *clipboard); }

void RecordWindowController::pasteMark() { AnnotationEditing::paste(state, *clipboard, chartGeometry()); }

void RecordWindowController::stepBack() {
    auto& content = state.content;
    if (content.colorPanelOpen)
        content.colorPanelOpen = false;
    else if (content.selectedMark)
        content.selectedMark.reset();
    else
        content.cursor.reset();
}

void RecordWindowController::colorPanelPress(double x, double y) {
    MarkStyleEditing::updateColorPanel(state, x, y, true, host_.viewSize().first);
}

void RecordWindowController::commitTextEdit() {
    TextMarkEditing::commitTextEdit(state);
}

bool RecordWindowController::editingDragUpdate(double x, double y) {
    const std::optional<ChartGeometry> geometry = chartGeometry();
    if (!geometry) return false;
    const AnnotationEditing::Modifiers modifiers{host_.shiftHeld(), host_.ctrlHeld()};
    return AnnotationEditing::dragUpdate(state, x, y, *geometry, modifiers, host_.viewSize().first);
}

bool RecordWindowController::editingDragEnd() {
    return AnnotationEditing::dragRelease(state, chartGeometry());
}

std::optional<ChartAnnotationHit::TopHit> RecordWindowController::markAt(double x, double y) const {
    const std::optional<ChartGeometry> geometry = chartGeometry();
    if (!geometry) return std::nullopt;
    return AnnotationEditing::markAt(state, *geometry, x, y);
}

std::optional<CursorKind> RecordWindowController::markCursor(double x, double y) const {
    const auto top = markAt(x, y);
    if (!top) return std::nullopt;
    return top->hit.isResizeText() ? CursorKind::sizeNESW : CursorKind::sizeAll;
}

bool RecordWindowController::doubleClickMark(double x, double y) {
    const auto top = markAt(x, y);
    if (!top) return false;
    const ChartAnnotation& mark = SelectedMarks::marks(state)[top->index];
    if (mark.kind == ChartAnnotation::Kind::text && !state.content.editing)
        TextMarkEditing::beginTextEdit(state, ChartAnnotation(mark));
    return true;
}

// Characters and the input method arrive outside the press and key tables,
// which repaint for themselves.
void RecordWindowController::charInput(const std::string& text) {
    TextMarkEditing::charInput(state, text);
    host_.repaint();
}

void RecordWindowController::imeComposition(const std::string& text) {
    TextMarkEditing::imeComposition(state, text);
    host_.repaint();
}

void RecordWindowController::imeCommit(const std::string& text) {
    TextMarkEditing::imeCommit(state, text);
    host_.repaint();
}

std::optional<Point> RecordWindowController::imeCaretPoint() const {
    return TextMarkEditing::imeCaretPoint(state, chartGeometry());
}
