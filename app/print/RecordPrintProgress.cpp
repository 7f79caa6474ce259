/*
 * Shows a print job's progress in the record window and turns the user's dismissal of that display
 * into a cancel. Each page start shows a progress card and repaints. Both pageStarting and
 * cancelled() call look first, so a window that has gone, or an overlay that differs from the card
 * last shown, sets cancelled_.
 */
#include "app/print/RecordPrintProgress.h"

#include "app/record/RecordWindowController.h"
#include "core/text/L10n.h"

#include <string>

RecordPrintProgress::RecordPrintProgress(std::weak_ptr<RecordWindowController> window)
    : window_(std::move(window)) {}

void RecordPrintProgress::look(const RecordWindowController* window) {
    // Before any card is shown, only a missing window cancels; cancelled_ is never set back to
    // false.
    if (window == nullptr || (shown_ && window->state().content.overlay != *shown_)) cancelled_ = true;
}

void RecordPrintProgress::pageStarting(int pageIndex, int pageCount) {
    const auto window = window_.lock();
    look(window.get());
    // A card the user took away is not brought back by the next page.
    if (cancelled_) return;
    shown_ = RecordView::Overlay::progress(
        L10n::tr(StringKey::printDocName),
        L10n::tr(StringKey::printFooterPage, {std::to_string(pageIndex + 1), std::to_string(pageCount)}));
    // Reached only with a live window, since a null one set cancelled_ in look and returned above.
    window->showOverlay(*shown_);
    window->host().repaint();
}

bool RecordPrintProgress::cancelled() {
    look(window_.lock().get());
    return cancelled_;
}

void RecordPrintProgress::finish() {
    const auto window = window_.lock();
    if (!window || !shown_ || window->state().content.overlay != *shown_) return;
    window->showOverlay(RecordView::Overlay::none());
    window->host().repaint();
}
