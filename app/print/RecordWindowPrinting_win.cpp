#include "app/print/RecordWindowPrinting_win.h"

#include "app/print/PrintPreviewWindow_win.h"
#include "app/print/RecordPrintCommands.h"
#include "app/print/WindowsPrintSystem_win.h"
#include "app/record/RecordWindow_win.h"

void wireRecordWindowPrinting(RecordWindowController& window) {
    RecordWindowController* controller = &window;
    // The record window owns the print dialog once its system window exists.
    auto system =
        std::make_shared<WindowsPrintSystem>([controller] { return RecordWindow::of(*controller).hwnd(); });
    window.printing = makeRecordPrinting(
        window, std::move(system), [controller](std::unique_ptr<PrintPreviewController> preview) {
            return std::shared_ptr<PrintPreviewHandle>(
                PrintPreviewWindow::open(std::move(preview), RecordWindow::of(*controller).hwnd()));
        });
}
