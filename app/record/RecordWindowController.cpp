/*
 * Drives one record window. It owns the window's state, the chart caches built from its items and
 * a pointer to the shared annotation clipboard, and the command table calls its methods. Painting
 * and hit testing pass the host's current view size to the RecordView functions, and saving and
 * exporting each borrow a fresh saving access per call. Help, open-file and close notices go to
 * the owner through a weak pointer and are dropped once the owner is gone. Closing runs through
 * closeRequested, which may first ask about unsaved work, and then closeSequence.
 */
#include "app/record/RecordWindowController.h"

#include "app/paint/DrawTarget.h"
#include "app/paint/Palette.h"
#include "app/record/AnnotationEditing.h"
#include "app/record/RecordViewDrawing.h"
#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewRows.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewTexts.h"
#include "common/Trap.h"

#include <algorithm>

RecordWindowController::RecordWindowController(Host& host, std::vector<RecordView::Item> items,
                                               RecordView::Source source, std::int64_t skipped)
    : host_(host), clipboard_(&AnnotationEditing::sharedClipboard()) {
    // Every window starts with at least one item; an empty list is refused here.
    ZVR_REQUIRE(!items.empty(), "a record window needs at least one record");
    state_.content.items = std::move(items);
    // Made once here, as the items' points never change while the window
    // shows them: each paint then finds its columns' extremes without a pass,
    // and a repaint of the same view reads them back from the memo.
    caches_ = RecordView::chartCaches(state_.content);
    // The caches are made from the items just moved in, so the items must not be replaced later
    // without remaking the caches.
    state_.content.source = std::move(source);
    state_.content.skipped = skipped;
    state_.textBoxes = TextMarkBoxMemo(host.measurer());
}

void RecordWindowController::showOverlay(RecordView::Overlay overlay) { state_.content.overlay = std::move(overlay); }

void RecordWindowController::paint(DrawTarget& canvas, double width, double height) {
    RecordView::draw(canvas, width, height, state_.content, Palette{}, &caches_);
}

std::optional<std::string> RecordWindowController::captionButton(double x, double y) const {
    const auto [width, height] = host_.viewSize();
    return RecordView::captionButtonAt(x, y, width, height, state_.content);
}

void RecordWindowController::closeRequested() {
    if (RecordView::hasUnsavedChanges(state_.content)) {
        // When there is work to lose, a close request under an already open dialog is ignored.
        // Otherwise the close question goes up, and its confirm row later calls closeSequence.
        if (!state_.content.overlay.isNone()) return;
        state_.content.overlay = RecordView::Overlay::confirmClose();
        host_.repaint();
        return;
    }
    closeSequence();
}

void RecordWindowController::closeSequence() {
    if (closed_) return;
    // This is set before destroyWindow, so a second close, including one re-entering from the
    // host, returns at once.
    closed_ = true;
    // An open print preview is closed before the window itself goes.
    if (printing_) printing_->closePreview();
    host_.destroyWindow();
    // The owner may release this window from inside the call: nothing of it
    // is touched after.
    if (const auto told = owner_.lock()) told->windowClosed(*this);
}

void RecordWindowController::sizeChanged(double width, double height) {
    // Clamps the table's first shown row into the range 0 to maxTableTop for the new size.
    state_.content.tableTop = std::clamp<std::int64_t>(state_.content.tableTop, 0,
                                                      RecordView::maxTableTop(width, height, state_.content));
}

bool RecordWindowController::doubleClick(double x, double y) {
    auto& content = state_.content;
    // Under a dialog or the colour panel, or off the chart, the double click is left unhandled.
    if (!content.overlay.isNone() || content.colorPanelOpen) return false;
    if (hitTest(x, y) != "chart") return false;
    if (content.tool == RecordView::Tool::select) {
        // With the select tool, a double click that lands on no mark resets the time window to the
        // whole record; with the other tools it only repaints.
        if (!doubleClickMark(x, y)) content.window = TimeWindow::full;
    }
    host_.repaint();
    return true;
}

void RecordWindowController::selectItem(std::int64_t index) {
    auto& content = state_.content;
    if (index < 0 || index >= static_cast<std::int64_t>(content.items.size()) || index == content.selected)
        return;
    // A running text edit is committed first, so its text lands on the item it was typed on. After
    // that, the old item's marks, undo history and view state are dropped.
    if (content.editing) commitTextEdit();
    content.selectedMark.reset();
    content.draft.reset();
    content.history.clear();
    content.selected = index;
    content.window = TimeWindow::full;
    content.valueOverride.reset();
    content.cursor.reset();
    content.hoverIndex.reset();
    content.tableTop = 0;
    content.note.clear();
}

std::optional<SoundStats> RecordWindowController::shownStats() {
    return RecordView::shownStats(state_.content, &caches_);
}

void RecordWindowController::requestHelp(HelpTopic topic) {
    if (const auto asked = owner_.lock()) asked->helpRequested(topic);
}

void RecordWindowController::requestOpenFile() {
    if (const auto asked = owner_.lock()) asked->openFileRequested();
}

std::string RecordWindowController::systemTitle() const {
    return RecordView::systemWindowTitle(state_.content);
}

void RecordWindowController::retitle() {
    host_.setTitle(systemTitle());
}

void RecordWindowController::save(bool saveAs) {
    const std::unique_ptr<RecordSaving::Access> access = host_.savingAccess();
    // Outcome::nothing skips the repaint. Otherwise the title is recomputed, because it derives
    // from the content's source.
    if (RecordSaving::save(state_.content, saveAs, *access) == RecordSaving::Outcome::nothing) return;
    retitle();
    host_.repaint();
}

void RecordWindowController::exportCSV() {
    const std::unique_ptr<RecordSaving::Access> access = host_.savingAccess();
    if (RecordSaving::exportCSV(state_.content, *access) == RecordSaving::Outcome::nothing) return;
    host_.repaint();
}

void RecordWindowController::print(bool preview) {
    // Without a printing helper, both print and preview do nothing.
    if (!printing_) return;
    if (preview)
        printing_->openPreview();
    else
        printing_->print();
}

std::optional<std::string> RecordWindowController::hitTest(double x, double y) const {
    const auto [width, height] = host_.viewSize();
    return RecordView::hitTest(x, y, width, height, state_.content);
}
