/*
 * Fills a RecordWindowHooks table with lambdas that connect a RecordWindowController to the
 * editing functions, each reading the window's state, chart geometry or host as needed.
 * installEditing with one argument uses the process-wide clipboard. The two-argument form takes a
 * clipboard by reference, and that clipboard must outlive the hooks, since the copy, cut and paste
 * lambdas capture it. installSaving wires saving and CSV export through an access object made for
 * each call.
 */
#include "app/record/RecordEditingHooks.h"

#include "app/record/AnnotationEditing.h"
#include "app/record/MarkStyleEditing.h"
#include "app/record/RecordViewTexts.h"
#include "app/record/RecordWindowController.h"
#include "app/record/SelectedMarks.h"
#include "app/record/TextMarkEditing.h"

namespace RecordEditingHooks {

namespace {

using Window = RecordWindowController;

std::optional<ChartAnnotationHit::TopHit> markAt(Window& window, double x, double y) {
    const std::optional<ChartGeometry> geometry = window.chartGeometry();
    if (!geometry) return std::nullopt;
    const RecordWindowState& state = window.state;
    // The same hit test as AnnotationEditing::markAt, but with the geometry taken from the window;
    // a window without one gives nullopt.
    return ChartAnnotationHit::topmost(
        SelectedMarks::marks(state), *geometry, x, y, AnnotationEditing::hitTolerance,
        [&](const ChartAnnotation& mark) { return SelectedMarks::textSizeLookup(state, mark); });
}

// Character and input-method input arrives outside the press and key
// tables, which repaint for themselves.
template <typename Operation>
auto repainting(Operation operation) {
    // Wraps a state operation that takes text into a hook that runs it and then repaints the host.
    return [operation](Window& window, const std::string& text) {
        operation(window.state, text);
        window.host().repaint();
    };
}

}  // namespace

void installEditing(RecordWindowHooks& hooks) {
    installEditing(hooks, AnnotationEditing::sharedClipboard());
}

void installEditing(RecordWindowHooks& hooks, AnnotationClipboard& clipboard) {
    using namespace AnnotationEditing;
    hooks.performHistory = [](Window& window, bool redo) {
        performHistory(window.state, redo ? HistoryStep::redo : HistoryStep::undo);
    };
    hooks.deleteSelectedMark = [](Window& window) { deleteSelectedMark(window.state); };
    hooks.toggleColorPanel = [](Window& window) { MarkStyleEditing::toggleColorPanel(window.state); };
    hooks.stepMarkWidth = [](Window& window) { MarkStyleEditing::cycleMarkWidth(window.state); };
    hooks.selectTool = [](Window& window, RecordView::Tool tool) {
        selectTool(window.state, RecordView::rawValue(tool));
    };
    hooks.chartPress = [](Window& window, double x, double y) {
        chartPress(window.state, x, y, window.chartGeometry());
    };
    hooks.colorPanelPress = [](Window& window, double x, double y) {
        // The panel layout is placed from the view's current width.
        MarkStyleEditing::updateColorPanel(window.state, x, y, true, window.host().viewSize().first);
    };
    hooks.copyMark = [&clipboard](Window& window) { copySelectedMark(window.state, clipboard); };
    hooks.cutMark = [&clipboard](Window& window) { cutSelectedMark(window.state, clipboard); };
    hooks.paste = [&clipboard](Window& window) { paste(window.state, clipboard, window.chartGeometry()); };
    hooks.dragUpdate = [](Window& window, double x, double y) {
        const std::optional<ChartGeometry> geometry = window.chartGeometry();
        // Without a geometry, no drag is handled here.
        if (!geometry) return false;
        // Shift and Ctrl are read on every step, so pressing or letting go of Ctrl mid-drag
        // switches between moving the mark and moving a copy.
        const Modifiers modifiers{window.host().shiftHeld(), window.host().ctrlHeld()};
        return dragUpdate(window.state, x, y, *geometry, modifiers, window.host().viewSize().first);
    };
    hooks.dragEnd = [](Window& window, double, double) {
        return dragRelease(window.state, window.chartGeometry());
    };
    hooks.markCursor = [](Window& window, double x, double y) -> std::optional<CursorKind> {
        const auto top = markAt(window, x, y);
        if (!top) return std::nullopt;
        // A text-resize hit shows the diagonal cursor; every other hit shows the four-way one.
        return top->hit.isResizeText() ? CursorKind::sizeNESW : CursorKind::sizeAll;
    };
    hooks.doubleClickMark = [](Window& window, double x, double y) {
        const auto top = markAt(window, x, y);
        if (!top) return false;
        const ChartAnnotation& mark = SelectedMarks::marks(window.state)[top->index];
        // A double click on any mark counts as handled; only a text mark, while no edit is open,
        // starts an edit on a copy of the mark.
        if (mark.kind == ChartAnnotation::Kind::text && !window.state.content.editing)
            TextMarkEditing::beginTextEdit(window.state, ChartAnnotation(mark));
        return true;
    };

    hooks.commitTextEdit = [](Window& window) { TextMarkEditing::commitTextEdit(window.state); };
    hooks.charInput = repainting(TextMarkEditing::charInput);
    hooks.imeCommit = repainting(TextMarkEditing::imeCommit);
    hooks.imeComposition = repainting(TextMarkEditing::imeComposition);
    hooks.imeCaretPoint = [](Window& window) -> std::optional<std::pair<double, double>> {
        const auto point = TextMarkEditing::imeCaretPoint(window.state, window.chartGeometry());
        if (!point) return std::nullopt;
        return std::pair{point->x, point->y};
    };
}

void installSaving(RecordWindowHooks& hooks, AccessFor accessFor) {
    hooks.save = [accessFor](Window& window, bool saveAs) {
        // accessFor must return a non-null access, since it is dereferenced directly.
        const std::unique_ptr<RecordSaving::Access> access = accessFor(window);
        // An outcome of nothing skips both the title update and the repaint.
        if (RecordSaving::save(window.state.content, saveAs, *access) == RecordSaving::Outcome::nothing)
            return;
        window.host().setTitle(RecordView::systemWindowTitle(window.state.content));
        window.host().repaint();
    };
    hooks.exportCSV = [accessFor](Window& window) {
        const std::unique_ptr<RecordSaving::Access> access = accessFor(window);
        // As with saving, nothing is repainted when the export did nothing.
        if (RecordSaving::exportCSV(window.state.content, *access) == RecordSaving::Outcome::nothing) return;
        window.host().repaint();
    };
}

}  // namespace RecordEditingHooks
