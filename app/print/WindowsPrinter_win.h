#pragma once

#include "Win32Kit/PrinterPageBitmap.h"
#include "Win32Kit/PrinterTarget.h"
#include "app/print/ChosenPrinter.h"

#include <windows.h>

#include <memory>
#include <string>

// A printer of the system chosen for one job, over the device context the
// kit opened (a dialog's or a silent one). Each page is drawn as the preview
// draws it and goes to the printer as one image, so that the paper shows
// what the screen does; the first page the printer refuses ends the job.
class WindowsPrinter : public ChosenPrinter {
public:
    explicit WindowsPrinter(std::shared_ptr<PrinterTarget> printer) : printer_(std::move(printer)) {}

    std::string deviceName() const override { return printer_->deviceName(); }
    PageMetrics metrics() const override { return printer_->metrics(); }
    PrintJob::Outcome print(const std::string& documentName, int pageCount, Pages& pages,
                            PrintJobProgress& progress) override;

protected:
    // Puts a composed page on the printer's started page; false when the
    // printer refused it.
    virtual bool send(const PrinterPageBitmap& page, HDC printer) { return page.sendTo(printer); }

private:
    std::shared_ptr<PrinterTarget> printer_;
};
