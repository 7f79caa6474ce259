#include "app/print/RecordWindowPrinting_win.h"

#include "app/print/PrintPreviewWindow_win.h"
#include "app/print/RecordPrintCommands.h"
#include "app/print/WindowsPrintSystem_win.h"
#include "app/record/RecordWindow_win.h"

namespace {

// The previews of one record window, each in a system window of its own,
// placed by the record window while that still exists.
class RecordPreviewWindows final : public PrintPreviewWindows {
public:
    explicit RecordPreviewWindows(std::weak_ptr<const Window> recordWindow)
        : recordWindow_(std::move(recordWindow)) {}

    std::shared_ptr<PrintPreviewHandle> open(std::unique_ptr<PrintPreviewController> preview) override {
        const auto recordWindow = recordWindow_.lock();
        return PrintPreviewWindow::open(std::move(preview), recordWindow ? recordWindow->hwnd() : nullptr);
    }

private:
    std::weak_ptr<const Window> recordWindow_;
};

}  // namespace

void wireRecordWindowPrinting(RecordWindow& window) {
    // Held weakly: the printing goes with the window, the print job may not.
    const std::weak_ptr<const Window> recordWindow = window.weak_from_this();
    window.controller().usePrinting(makeRecordPrinting(window.controller(),
                                                       std::make_shared<WindowsPrintSystem>(recordWindow),
                                                       std::make_unique<RecordPreviewWindows>(recordWindow)));
}
