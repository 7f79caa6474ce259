/*
 * Turns presses, drags and releases on a record window's chart into edits of the selected item's
 * mark list, and carries out the delete, copy, cut, paste and undo commands. A press picks an
 * action from the current tool; grabbing a mark stores a Move, Resize or TextResize in state.drag
 * and pushes an undo snapshot. Each drag step then computes a new list from that stored drag.
 * Release either drops the snapshot when nothing changed or reports the change. Lines and boxes
 * grow in state.content.draft and join the list only on release. Every edit copies the list with
 * marks, changes the copy and hands it back through storeMarks.
 */
#include "app/record/AnnotationEditing.h"

#include "app/record/MarkStyleEditing.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/SelectedMarks.h"
#include "app/record/TextMarkEditing.h"
#include "core/chart/ChartAnnotationHit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace AnnotationEditing {

namespace {

using namespace RecordWindowDrag;
using SelectedMarks::defaultTextSize;
using SelectedMarks::markIndex;
using SelectedMarks::marks;
using SelectedMarks::marksChanged;
using SelectedMarks::pushUndoSnapshot;
using SelectedMarks::removeMark;
using SelectedMarks::selectedAnnotation;
using SelectedMarks::storeMarks;
using SelectedMarks::textSizeLookup;

// A drag's stored position, when it still names a mark of the list.
std::optional<std::size_t> listPosition(const AnnotationList& list, std::int64_t index) {
    // Negative values are rejected before the unsigned cast, which would otherwise turn -1 into a
    // huge index; the cast lets the comparison with size() avoid a signed/unsigned mismatch.
    if (index < 0 || static_cast<std::uint64_t>(index) >= list.size()) return std::nullopt;
    return static_cast<std::size_t>(index);
}

// The max guards a negative width or height: with plot.x 100 and w -20 the range becomes [100,
// 100] rather than the inverted [100, 80], which std::clamp does not allow.
Point clampedToPlot(const ChartGeometry& geometry, double x, double y) {
    const ChartPlot& plot = geometry.plot;
    return {std::clamp(x, plot.x, std::max(plot.x, plot.x + plot.w)),
            std::clamp(y, plot.y, std::max(plot.y, plot.y + plot.h))};
}

// Where a data point of a drawn mark lies on the screen, as the release of a
// new line or box measures its length.
Point screenPoint(const ChartGeometry& geometry, double t, double v) {
    // A value the left axis cannot place falls back to screen y 0.
    return {geometry.xForSeconds(t), geometry.yForValue(v, ChartAxis::left).value_or(0)};
}

// The offset is always applied to move.original rather than to the current list entry, so steps
// never add up on one another.
void moveMark(RecordWindowState& state, Move& move, double x, double y, const ChartGeometry& geometry,
              Modifiers modifiers) {
    AnnotationList list = marks(state);
    const auto position = listPosition(list, move.index);
    if (!position) return;
    const ChartPlot& plot = geometry.plot;
    // Only y is held inside the plot; x stays free, so a mark can be pushed along time past the
    // plot's edges.
    const double clampedY = std::clamp(y, plot.y, std::max(plot.y, plot.y + plot.h));
    double dx = x - move.grabX;
    double dy = clampedY - move.grabY;
    if (modifiers.shift) {
        const Point locked = ChartAnnotationHit::dominantAxisDelta(dx, dy);
        dx = locked.x;
        dy = locked.y;
    }
    // The translation is the data position under the moved pointer minus the grab's data position:
    // moving 30 pixels right changes t by secondsForX(grabX + 30) - grabT.
    const std::optional<double> v = geometry.valueForY(move.grabY + dy, ChartAxis::left);
    if (!v) return;
    const double t = geometry.secondsForX(move.grabX + dx);
    ChartAnnotation moved = move.original.translated(t - move.grabT, *v - move.grabV);

    // On the first step with Ctrl, the original is put back in place and a copy with a new ID is
    // appended and selected. Later steps rewrite only list.back(), which relies on that copy
    // staying the last element.
    if (modifiers.ctrl) {
        if (!move.copyID) {
            list[*position] = move.original;
            ChartAnnotation copy = move.original;
            copy.id = ChartAnnotation::newID();
            move.copyID = copy.id;
            state.content.selectedMark = copy.id;
            list.push_back(std::move(copy));
        }
        moved.id = *move.copyID;
        list.back() = std::move(moved);
    } else {
        // If Ctrl is let go mid-drag, the copy is erased by ID, the original is selected again and
        // the move goes back to the original mark. Its position is still valid because the copy
        // was appended after it.
        if (move.copyID) {
            std::erase_if(list, [&](const ChartAnnotation& mark) { return mark.id == *move.copyID; });
            move.copyID.reset();
            state.content.selectedMark = move.original.id;
        }
        list[*position] = std::move(moved);
    }
    storeMarks(state, std::move(list));
}

void resizeMark(RecordWindowState& state, const Resize& resize, double x, double y,
                const ChartGeometry& geometry) {
    AnnotationList list = marks(state);
    const auto position = listPosition(list, resize.index);
    if (!position) return;
    const Point point = clampedToPlot(geometry, x, y);
    const std::optional<double> v = geometry.valueForY(point.y, ChartAxis::left);
    if (!v) return;
    // movingHandle rebuilds the mark from the handle's new data position; the pointer is clamped
    // first, so a handle cannot leave the plot.
    list[*position] = list[*position].movingHandle(resize.handle, geometry.secondsForX(point.x), *v);
    storeMarks(state, std::move(list));
}

void resizeText(RecordWindowState& state, const TextResize& resize, double x, double y, Modifiers modifiers) {
    AnnotationList list = marks(state);
    const auto position = listPosition(list, resize.index);
    if (!position) return;
    // The pointer's offset from the anchor feeds the resize, with y taken as anchorY - y so that
    // an upward drag gives a positive offset: 40 pixels right and 10 up passes (40, 10).
    const ChartTextResize::Result result =
        ChartTextResize::resize(resize.base, x - resize.anchorX, resize.anchorY - y, modifiers.shift);
    // For a text mark, width holds its size, as grabMark reads it.
    list[*position].width = result.size;
    list[*position].stretch = result.stretch;
    storeMarks(state, std::move(list));
}

void extendDraft(RecordWindowState& state, const Create& create, double x, double y,
                 const ChartGeometry& geometry) {
    auto& draft = state.content.draft;
    // Without a draft the step is skipped.
    if (!draft) return;
    const Point point = clampedToPlot(geometry, x, y);
    const std::optional<double> v = geometry.valueForY(point.y, ChartAxis::left);
    if (!v) return;
    // The start is rewritten from the press on each step, so the draft always spans from the press
    // point to the clamped pointer.
    draft->t0 = create.t0;
    draft->v0 = create.v0;
    draft->t1 = geometry.secondsForX(point.x);
    draft->v1 = *v;
}

void finishDraft(RecordWindowState& state, const std::optional<ChartGeometry>& geometry) {
    // The draft is taken out of the state before any early return, so a release always clears it,
    // even without a geometry or when the mark is too short.
    std::optional<ChartAnnotation> draft = std::move(state.content.draft);
    state.content.draft.reset();
    if (!draft || !geometry) return;
    const Point a = screenPoint(*geometry, draft->t0, draft->v0);
    const Point b = screenPoint(*geometry, draft->t1, draft->v1);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The negated test also drops a NaN length. A drag of 3 by 4 pixels gives 25, below 36, and is
    // dropped; one of 6 by 0 gives 36 and is kept.
    if (!(dx * dx + dy * dy >= smallestMarkSquared)) return;
    // The snapshot is pushed only after the length test, so a dropped draft leaves no undo step.
    pushUndoSnapshot(state);
    AnnotationList list = marks(state);
    state.content.selectedMark = draft->id;
    list.push_back(std::move(*draft));
    storeMarks(state, std::move(list));
    marksChanged(state);
}

// Takes the press snapshot back out when a drag changed nothing.
void finishMarkDrag(RecordWindowState& state) {
    // The history compares the current marks with the snapshot grabMark pushed; marksChanged runs
    // only when that snapshot was kept, meaning the drag changed something.
    if (!state.content.history.discardIfUnchanged(marks(state))) marksChanged(state);
}

void grabMark(RecordWindowState& state, const ChartAnnotationHit::TopHit& top, double x, double y,
              const ChartGeometry& geometry) {
    const AnnotationList& list = marks(state);
    // top.index is used unchecked, so top must come from markAt over the current list.
    const ChartAnnotation& mark = list[top.index];
    const auto index = static_cast<std::int64_t>(top.index);
    state.content.selectedMark = mark.id;
    if (const auto handle = top.hit.handleIndex()) {
        state.drag = Resize{index, *handle};
    } else if (top.hit.isResizeText()) {
        const double stretch = mark.stretch;
        // A width of 0 or less means the default text size.
        const double size = mark.width > 0 ? mark.width : defaultTextSize;
        const double boxWidth = textSizeLookup(state, mark).width;
        // The stretch is floored at 1e-9 before widthRatio, so a zero or negative stretch is never
        // passed to it.
        const ChartTextResize::Base base{size, stretch,
                                         ChartTextResize::widthRatio(boxWidth, std::max(stretch, 1e-9))};
        // The anchor is handle 0 on screen; when that handle cannot be placed, the press point is
        // used instead.
        const Point anchor =
            ChartAnnotationHit::handlePoint(mark, 0, geometry).value_or(Point{x, y});
        state.drag = TextResize{index, base, anchor.x, anchor.y};
    } else {
        // Move keeps a copy of the mark and the grab point both in pixels and in data units. An
        // unplaceable value becomes 0, and no Ctrl copy exists yet.
        state.drag = Move{index,
                          mark,
                          x,
                          y,
                          geometry.secondsForX(x),
                          geometry.valueForY(y, ChartAxis::left).value_or(0),
                          std::nullopt};
    }
    // A snapshot is pushed for every grab, even one that changes nothing; finishMarkDrag takes it
    // back out in that case.
    pushUndoSnapshot(state);
}

}  // namespace

AnnotationClipboard& sharedClipboard() {
    // A function-local static is built on first use and lives for the rest of the process.
    static AnnotationClipboard clipboard;
    return clipboard;
}

AnnotationClipboard::Offset pasteOffset(const ChartGeometry& geometry, const ChartAnnotation& mark) {
    const ChartPlot& plot = geometry.plot;
    const double step = ChartEditing::pasteOffset;
    // One step of pixels in seconds is the visible span (totalSeconds times the window fraction)
    // divided by plot.w. With a step of 12, 600 s, a window from 0.25 to 0.75 and a width of 1000:
    // 12 * 600 * 0.5 / 1000 = 3.6 s. A plot without width gives 0.
    const double dt =
        plot.w > 0 ? step * geometry.totalSeconds * (geometry.window.hi - geometry.window.lo) / plot.w : 0;
    // dv is the value change over one step of pixels down from the plot's top, on the mark's own
    // axis; if either end has no value, dv is 0.
    const std::optional<double> top = geometry.valueForY(plot.y, mark.axis);
    const std::optional<double> below = geometry.valueForY(plot.y + step, mark.axis);
    const double dv = top && below ? *below - *top : 0;
    return {dt, dv};
}

std::optional<ChartAnnotationHit::TopHit> markAt(const RecordWindowState& state, const ChartGeometry& geometry,
                                                 double x, double y) {
    // Text marks are measured with the size they are drawn at, looked up for each mark.
    return ChartAnnotationHit::topmost(marks(state), geometry, x, y, hitTolerance,
                                       [&](const ChartAnnotation& mark) { return textSizeLookup(state, mark); });
}

void selectTool(RecordWindowState& state, std::string_view name) {
    const std::optional<RecordView::Tool> tool = RecordView::toolFromRaw(name);
    if (!tool) return;
    state.content.tool = *tool;
    // Any tool but select clears the selection.
    if (*tool != RecordView::Tool::select) state.content.selectedMark.reset();
}

void chartPress(RecordWindowState& state, double x, double y, const std::optional<ChartGeometry>& geometry) {
    // A text edit is committed before anything else, even when no geometry is given.
    TextMarkEditing::commitTextEdit(state);
    if (!geometry) return;
    auto& content = state.content;
    switch (content.tool) {
        case RecordView::Tool::line:
        case RecordView::Tool::box: {
            const std::optional<double> v = geometry->valueForY(y, ChartAxis::left);
            if (!v) return;
            const double t = geometry->secondsForX(x);
            // A press starts a Create drag and a zero-length draft at the press point, using the
            // current colour and width on the left axis.
            state.drag = Create{t, *v};
            const auto kind = content.tool == RecordView::Tool::line ? ChartAnnotation::Kind::line
                                                                     : ChartAnnotation::Kind::box;
            content.draft = ChartAnnotation(kind, t, *v, t, *v, content.markColor, content.markWidth,
                                            std::nullopt, ChartAxis::left, 1.0);
            return;
        }
        case RecordView::Tool::text: {
            const std::optional<double> v = geometry->valueForY(y, ChartAxis::left);
            if (!v) return;
            TextMarkEditing::addTextMark(state, geometry->secondsForX(x), *v);
            return;
        }
        case RecordView::Tool::select: {
            if (const auto top = markAt(state, *geometry, x, y)) {
                grabMark(state, *top, x, y, *geometry);
            } else {
                content.selectedMark.reset();
                // A press on empty chart clears the selection and starts a Chart drag, which
                // dragUpdate and dragRelease leave to navigation by returning false.
                state.drag = Chart{x, false};
            }
            return;
        }
    }
}

bool dragUpdate(RecordWindowState& state, double x, double y, const ChartGeometry& geometry,
                Modifiers modifiers, double clientWidth) {
    // Move is taken by non-const pointer because moveMark records the Ctrl copy's ID in it.
    if (auto* move = std::get_if<Move>(&state.drag)) {
        moveMark(state, *move, x, y, geometry, modifiers);
    } else if (const auto* resize = std::get_if<Resize>(&state.drag)) {
        resizeMark(state, *resize, x, y, geometry);
    } else if (const auto* text = std::get_if<TextResize>(&state.drag)) {
        resizeText(state, *text, x, y, modifiers);
    } else if (const auto* create = std::get_if<Create>(&state.drag)) {
        extendDraft(state, *create, x, y, geometry);
    } else if (std::holds_alternative<ColorSV>(state.drag) || std::holds_alternative<ColorHue>(state.drag)) {
        // Colour drags go to the panel as non-press steps.
        MarkStyleEditing::updateColorPanel(state, x, y, false, clientWidth);
    } else {
        return false;
    }
    return true;
}

bool dragRelease(RecordWindowState& state, const std::optional<ChartGeometry>& geometry) {
    const Drag& drag = state.drag;
    if (std::holds_alternative<Move>(drag) || std::holds_alternative<Resize>(drag) ||
        std::holds_alternative<TextResize>(drag)) {
        // All three mark drags close the snapshot taken at the grab.
        finishMarkDrag(state);
    } else if (std::holds_alternative<Create>(drag)) {
        finishDraft(state, geometry);
    } else if (!std::holds_alternative<ColorSV>(drag) && !std::holds_alternative<ColorHue>(drag)) {
        return false;
    }
    // Drag and band are cleared only for the drags handled here; the rest return false untouched.
    state.drag = None{};
    state.content.band.reset();
    return true;
}

void deleteSelectedMark(RecordWindowState& state) {
    // Does nothing while a text is edited or with no selection; a selected ID missing from the
    // list also does nothing.
    if (state.content.editing || !state.content.selectedMark) return;
    const auto position = markIndex(state, *state.content.selectedMark);
    if (!position) return;
    pushUndoSnapshot(state);
    AnnotationList list = marks(state);
    removeMark(list, *position);
    storeMarks(state, std::move(list));
    state.content.selectedMark.reset();
    marksChanged(state);
}

void copySelectedMark(const RecordWindowState& state, AnnotationClipboard& clipboard) {
    if (const ChartAnnotation* mark = selectedAnnotation(state)) clipboard.copy({*mark});
}

void cutSelectedMark(RecordWindowState& state, AnnotationClipboard& clipboard) {
    // While a text is edited, a cut copies the mark, but deleteSelectedMark leaves it in place.
    if (!selectedAnnotation(state)) return;
    copySelectedMark(state, clipboard);
    deleteSelectedMark(state);
}

void paste(RecordWindowState& state, AnnotationClipboard& clipboard,
           const std::optional<ChartGeometry>& geometry) {
    // Does nothing when selectedChartCount is below 2, the clipboard is empty or no geometry is
    // given.
    if (RecordView::selectedChartCount(state.content) < 2 || clipboard.isEmpty() || !geometry) return;
    TextMarkEditing::commitTextEdit(state);
    AnnotationList copies =
        clipboard.paste([&](const ChartAnnotation& mark) { return pasteOffset(*geometry, mark); });
    if (copies.empty()) return;
    pushUndoSnapshot(state);
    AnnotationList list = marks(state);
    // The last pasted copy becomes the selection, and the tool switches to select so it can be
    // dragged at once.
    state.content.selectedMark = copies.back().id;
    list.insert(list.end(), std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end()));
    storeMarks(state, std::move(list));
    state.content.tool = RecordView::Tool::select;
    marksChanged(state);
}

void performHistory(RecordWindowState& state, HistoryStep step) {
    TextMarkEditing::commitTextEdit(state);
    // Both calls receive the current marks and give back the list to restore, or nullopt when
    // there is no step to take.
    std::optional<AnnotationList> snapshot =
        step == HistoryStep::undo ? state.content.history.undo(marks(state)) : state.content.history.redo(marks(state));
    if (!snapshot) return;
    applyHistoryResult(state, std::move(*snapshot));
}

void applyHistoryResult(RecordWindowState& state, AnnotationList snapshot) {
    storeMarks(state, std::move(snapshot));
    // A selected mark missing from the restored list is deselected.
    if (state.content.selectedMark && !markIndex(state, *state.content.selectedMark))
        state.content.selectedMark.reset();
    marksChanged(state);
}

}  // namespace AnnotationEditing
