/*
 * Prints a job through the kit with one device-sized page bitmap reused for all pages.
 */
#include "app/print/WindowsPrinter_win.h"

#include "Win32Kit/PrintDialog.h"
#include "app/paint/CanvasDrawTarget_win.h"

PrintJob::Outcome WindowsPrinter::print(const std::string& documentName, int pageCount, Pages& pages,
                                        PrintJobProgress& progress) {
    PrinterPageBitmap page(printer_->metrics());
    return PrintDialog::printJob(
        *printer_, documentName, pageCount,
        [&](HDC dc, int pageIndex) {
            // Each page starts fresh on the same bitmap before drawing.
            CanvasDrawTarget target(page.startPage());
            pages.draw(target, pageIndex);
            // A false answer here marks the page as refused.
            return send(page, dc);
        },
        progress);
}
