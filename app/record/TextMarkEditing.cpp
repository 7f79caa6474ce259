/*
 * Edits text marks in place. The edit lives in content.editing, and its typed text is copied into
 * the selected item's mark after each change. addTextMark and beginTextEdit start an edit, each
 * pushing an undo snapshot first. charInput and the input-method calls change the text. endEdit,
 * reached by commit or cancel, decides whether the mark stays and drops the snapshot when the
 * marks end unchanged.
 */
#include "app/record/TextMarkEditing.h"

#include "app/record/SelectedMarks.h"
#include "common/Utf.h"
#include "core/chart/ChartAnnotationHit.h"
#include "core/text/GraphemeClusters.h"

#include <algorithm>

namespace TextMarkEditing {

namespace {

using SelectedMarks::markIndex;
using SelectedMarks::marks;

// Below the anchor, so that the candidate list does not cover the text.
constexpr double caretDrop = 4;

bool isLineBreak(char32_t scalar) {
    // LF, VT, FF, CR, NEL and the Unicode line and paragraph separators.
    return scalar == 0x0A || scalar == 0x0B || scalar == 0x0C || scalar == 0x0D || scalar == 0x85 ||
           scalar == 0x2028 || scalar == 0x2029;
}

// C0, DEL (Ctrl+Backspace types it) and C1: nothing a mark can show.
bool isControl(char32_t scalar) {
    // Tab is below 0x20, so it is dropped too.
    return scalar < 0x20 || (scalar >= 0x7F && scalar < 0xA0);
}

char32_t firstScalar(const std::string& text) {
    std::size_t at = 0;
    return Utf::nextScalar(text, at);
}

char32_t lastScalar(const std::string& text) {
    std::size_t at = 0;
    char32_t last = 0;
    while (at < text.size()) last = Utf::nextScalar(text, at);
    return last;
}

void dropLastCharacter(std::string& text) {
    const std::vector<std::string_view> clusters = GraphemeClusters::split(text);
    if (clusters.empty()) return;
    // The last cluster's view points into text, so its pointer difference is its byte offset.
    // Example: "a", "e" and U+0301 are 4 bytes in clusters "a" at 0 and "é" at 1, and resize(1)
    // leaves "a".
    text.resize(static_cast<std::size_t>(clusters.back().data() - text.data()));
}

// The mark's text before the edit as the undo snapshot holds it, so that a
// mark that had no text at all gets none back rather than an empty text.
std::optional<std::string> textBefore(const RecordWindowState& state, const std::string& id,
                                      const std::string& original) {
    const auto& undo = state.content.history.undoStack();
    // Only an empty original can stand for a missing text; it is looked up in the newest undo
    // snapshot, expected to be the one taken when the edit began.
    if (original.empty() && !undo.empty()) {
        const auto& snapshot = undo.back();
        const auto found = std::find_if(snapshot.begin(), snapshot.end(),
                                        [&](const ChartAnnotation& mark) { return mark.id == id; });
        if (found != snapshot.end() && !found->text) return std::nullopt;
    }
    return original;
}

enum class Ending { commit, cancel };

void endEdit(RecordWindowState& state, Ending ending) {
    auto& content = state.content;
    if (!content.editing) return;
    // The edit is taken out and cleared first, so a second endEdit returns at once.
    const RecordView::TextEdit edit = std::move(*content.editing);
    content.editing.reset();

    if (const auto position = markIndex(state, edit.id)) {
        AnnotationList list = marks(state);
        // Commit keeps a non-empty text. Cancel keeps only a mark that has an original, so a mark
        // made by addTextMark (original nullopt) goes on cancel.
        const bool keep = ending == Ending::commit ? !edit.text.empty() : edit.original.has_value();
        if (!keep) {
            SelectedMarks::removeMark(list, *position);
            // A removed mark cannot stay selected.
            content.selectedMark.reset();
        } else if (ending == Ending::commit) {
            list[*position].text = edit.text;
        } else {
            // On cancel, keep means original has a value.
            list[*position].text = textBefore(state, edit.id, *edit.original);
        }
        SelectedMarks::storeMarks(state, std::move(list));
    }
    // When discardIfUnchanged reports the marks unchanged, the item is not marked dirty. Example:
    // cancelling an edit of a mark that read "hi" restores "hi". This also runs when the mark has
    // left the list.
    if (!state.content.history.discardIfUnchanged(marks(state))) SelectedMarks::marksChanged(state);
}

}  // namespace

void addTextMark(RecordWindowState& state, double t, double v) {
    auto& content = state.content;
    // The snapshot is taken before the mark exists, so undoing the edit removes it.
    SelectedMarks::pushUndoSnapshot(state);
    ChartAnnotation mark(ChartAnnotation::Kind::text, t, v, t, v, content.markColor,
                         SelectedMarks::defaultTextSize, std::string(), ChartAxis::left, 1.0);
    content.selectedMark = mark.id;
    // No original, so a cancel, or a commit with nothing typed, removes the mark.
    content.editing = RecordView::TextEdit{mark.id, "", "", std::nullopt};
    AnnotationList list = marks(state);
    list.push_back(std::move(mark));
    SelectedMarks::storeMarks(state, std::move(list));
}

void beginTextEdit(RecordWindowState& state, const ChartAnnotation& mark) {
    SelectedMarks::pushUndoSnapshot(state);
    state.content.selectedMark = mark.id;
    // A mark without text is edited as empty; textBefore gives it no text back on cancel.
    const std::string text = mark.text.value_or("");
    state.content.editing = RecordView::TextEdit{mark.id, text, "", text};
}

void updateEditedText(RecordWindowState& state) {
    const auto& edit = state.content.editing;
    if (!edit) return;
    const auto position = markIndex(state, edit->id);
    // If the mark has left the list, the edit stays but nothing is written.
    if (!position) return;
    AnnotationList list = marks(state);
    list[*position].text = edit->text;
    SelectedMarks::storeMarks(state, std::move(list));
}

void charInput(RecordWindowState& state, const std::string& character) {
    auto& edit = state.content.editing;
    if (!edit || character.empty()) return;
    // Enter, Esc and Backspace arrive as their control characters; Enter and Esc end the edit.
    if (character == "\r") return commitTextEdit(state);
    if (character == "\x1b") return cancelTextEdit(state);
    if (character == "\b") {
        dropLastCharacter(edit->text);
        return updateEditedText(state);
    }
    // Only the chunk's first scalar is tested for a line break and only its last for a control
    // character; a chunk that passes both is appended whole.
    if (isLineBreak(firstScalar(character)) || isControl(lastScalar(character))) return;
    edit->text += character;
    updateEditedText(state);
}

void imeComposition(RecordWindowState& state, const std::string& composition) {
    if (state.content.editing) state.content.editing->composition = composition;
}

void imeCommit(RecordWindowState& state, const std::string& result) {
    auto& edit = state.content.editing;
    if (!edit) return;
    edit->text += result;
    // The result takes the composition's place, so the composition is cleared with the append.
    edit->composition.clear();
    updateEditedText(state);
}

std::optional<Point> imeCaretPoint(const RecordWindowState& state,
                                        const std::optional<ChartGeometry>& geometry) {
    const auto& edit = state.content.editing;
    if (!edit || !geometry) return std::nullopt;
    const auto position = markIndex(state, edit->id);
    if (!position) return std::nullopt;
    // Handle 0 is taken as the mark's anchor; no point for it means no caret point.
    const auto anchor = ChartAnnotationHit::handlePoint(marks(state)[*position], 0, *geometry);
    if (!anchor) return std::nullopt;
    return Point{anchor->x, anchor->y + caretDrop};
}

void commitTextEdit(RecordWindowState& state) {
    endEdit(state, Ending::commit);
}

void cancelTextEdit(RecordWindowState& state) {
    endEdit(state, Ending::cancel);
}

}  // namespace TextMarkEditing
