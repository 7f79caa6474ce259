#pragma once

#include "app/record/RecordViewContent.h"
#include "core/ui/PrintJob.h"

#include <memory>
#include <optional>

class RecordWindowController;

// The record window's side of a running print job: the page under way in
// the window's message card ("print.docName", "print.footer.page"), and the
// card taken away by the user (its button, Esc or Enter) as the cancel. The
// window may close while the job runs: it is held weakly, and once it has
// gone the job stops. A cancel, once seen, stays.
class RecordPrintProgress final : public PrintJobProgress {
public:
    explicit RecordPrintProgress(std::weak_ptr<RecordWindowController> window);

    void pageStarting(int pageIndex, int pageCount) override;
    bool cancelled() override;
    // Takes the card away when it still shows the job.
    void finish();

private:
    // Notes a card the user took away.
    void look(const RecordWindowController* window);

    std::weak_ptr<RecordWindowController> window_;
    std::optional<RecordView::Overlay> shown_;
    bool cancelled_ = false;
};
