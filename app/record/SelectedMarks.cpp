/*
 * Reads the selected item's marks through RecordView's selection lookups. Edits copy the list,
 * change the copy and write it back with storeMarks. pushUndoSnapshot comes before such an edit
 * and marksChanged after it.
 */
#include "app/record/SelectedMarks.h"

#include "app/record/RecordViewSelection.h"

#include <algorithm>
#include <cstddef>

namespace SelectedMarks {

const AnnotationList& marks(const RecordWindowState& state) {
    return RecordView::selectedAnnotations(state.content);
}

const ChartAnnotation* selectedAnnotation(const RecordWindowState& state) {
    if (!state.content.selectedMark) return nullptr;
    const auto position = markIndex(state, *state.content.selectedMark);
    // A selected id no longer in the list gives null rather than a stale mark.
    return position ? &marks(state)[*position] : nullptr;
}

std::optional<std::size_t> markIndex(const RecordWindowState& state, const std::string& id) {
    const AnnotationList& list = marks(state);
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const ChartAnnotation& mark) { return mark.id == id; });
    if (found == list.end()) return std::nullopt;
    return static_cast<std::size_t>(found - list.begin());
}

ChartAnnotation removeMark(AnnotationList& list, std::size_t position) {
    // at throws std::out_of_range on a bad position before anything is erased; the mark is moved
    // out first because erase destroys it.
    ChartAnnotation removed = std::move(list.at(position));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
    return removed;
}

void storeMarks(RecordWindowState& state, AnnotationList list) {
    if (RecordView::Item* item = RecordView::selectedItem(state.content)) item->dataset.annotations = std::move(list);
}

void pushUndoSnapshot(RecordWindowState& state) {
    // The snapshot is the list before the change, so it must be taken before storeMarks.
    state.content.history.record(marks(state));
}

void marksChanged(RecordWindowState& state) {
    if (RecordView::Item* item = RecordView::selectedItem(state.content)) item->marksDirty = true;
    // Every recorded change also clears the note.
    state.content.note.clear();
}

ChartAnnotationHit::TextSize textSizeLookup(const RecordWindowState& state, const ChartAnnotation& mark) {
    // A miss makes the memo measure, even though the state is const.
    return state.textBoxes.box(mark);
}

}  // namespace SelectedMarks
