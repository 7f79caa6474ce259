/*
 * Drives the spooler's document and page calls through a PrintJobDevice. run ends the document
 * even after a failed page. perform aborts it instead, and asks PrintJobProgress between pages to
 * tell a cancel apart from a failure. The shorter perform passes a shared progress that does
 * nothing.
 */
#include "core/ui/PrintJob.h"

#include <algorithm>

namespace PrintJob {

bool run(PrintJobDevice& device, const std::string& documentName, int pageCount, const PageDrawing& drawPage) {
    if (device.startDoc(documentName) <= 0) return false;
    // A page count of 0 or less still prints one page.
    const int pages = std::max(pageCount, 1);
    bool everyPage = true;
    for (int index = 0; index < pages; ++index) {
        if (device.startPage() <= 0) {
            everyPage = false;
            break;
        }
        const bool drawn = drawPage(index);
        // endPage is called before drawn is checked, so a refused drawing still closes its page.
        if (device.endPage() <= 0 || !drawn) {
            everyPage = false;
            break;
        }
    }
    // endDoc runs even after a failed page, so the started document is closed.
    const bool ended = device.endDoc() > 0;
    return ended && everyPage;
}

Outcome perform(PrintJobDevice& device, const std::string& documentName, int pageCount,
                const PageDrawing& drawPage, PrintJobProgress& progress) {
    if (device.startDoc(documentName) <= 0)
        return device.startCancelled() ? Outcome::cancelled : Outcome::failed;
    // A refusal after the user's cancel is the cancel itself: the spooler
    // refuses the pages of a job its abort procedure stopped.
    const auto abort = [&] {
        device.abortDoc();
        return progress.cancelled() ? Outcome::cancelled : Outcome::failed;
    };
    const int pages = std::max(pageCount, 1);
    for (int index = 0; index < pages; ++index) {
        progress.pageStarting(index, pages);
        if (progress.cancelled()) {
            device.abortDoc();
            return Outcome::cancelled;
        }
        // A page the device refused is not ended: the abort drops it with
        // the document.
        const bool pageDone = device.startPage() > 0 && drawPage(index) && device.endPage() > 0;
        if (!pageDone) return abort();
    }
    // A last check before endDoc, so a cancel during the final page's drawing does not send the
    // job.
    if (progress.cancelled()) {
        device.abortDoc();
        return Outcome::cancelled;
    }
    if (device.endDoc() > 0) return Outcome::printed;
    return abort();
}

PrintJobProgress& unwatched() {
    struct Unwatched final : PrintJobProgress {
        void pageStarting(int, int) override {}
        bool cancelled() override { return false; }
    };
    // One function-local static serves every caller; it holds no state.
    static Unwatched instance;
    return instance;
}

Outcome perform(PrintJobDevice& device, const std::string& documentName, int pageCount,
                const PageDrawing& drawPage) {
    return perform(device, documentName, pageCount, drawPage, unwatched());
}

}  // namespace PrintJob
