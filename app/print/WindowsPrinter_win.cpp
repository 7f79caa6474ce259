#include "app/print/WindowsPrinter_win.h"

#include "Win32Kit/PrintDialog.h"
#include "app/paint/CanvasDrawTarget_win.h"

PrintJob::Outcome WindowsPrinter::print(const std::string& documentName, int pageCount,
                                        const std::function<void(DrawTarget&, int)>& drawPage,
                                        PrintJobProgress& progress) {
    PrinterPageBitmap page(printer_->metrics());
    return PrintDialog::printJob(
        *printer_, documentName, pageCount,
        [&](HDC dc, int pageIndex) {
            CanvasDrawTarget target(page.startPage());
            drawPage(target, pageIndex);
            return send(page, dc);
        },
        progress);
}
