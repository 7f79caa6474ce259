#pragma once

#include "app/paint/DrawTarget.h"
#include "core/print/PrintDocument.h"
#include "core/print/PrintPreferences.h"
#include "core/print/PrinterPageGeometry.h"
#include "core/ui/PageMetrics.h"
#include "core/ui/PrintJob.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// A printer chosen for one job.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // Empty when the system named none.
    virtual std::string deviceName() const = 0;
    virtual PageMetrics metrics() const = 0;
    // One job of max(pageCount, 1) pages; drawPage gets a canvas on the
    // device, in device pixels, for each page. The progress hears each page
    // and stops the job when it answers a cancel (PrintJob::perform).
    virtual PrintJob::Outcome print(
        const std::string& documentName, int pageCount,
        const std::function<void(DrawTarget& canvas, int pageIndex)>& drawPage, PrintJobProgress& progress) = 0;
};

// What printing asks of the system: the stored preferences and the printers.
class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    virtual PrintPreferences loadPreferences() = 0;
    // A failed save is not reported.
    virtual void savePreferences(const PrintPreferences& preferences) = 0;
    // The print dialog preset to the printer (else the default) and the
    // orientation; none when cancelled.
    virtual std::unique_ptr<PrintTarget> showPrintDialog(const std::optional<std::string>& printerName,
                                                         bool landscape) = 0;
    // Without a dialog: the named printer's device, else the default one's;
    // none without any printer.
    virtual std::optional<PageMetrics> printerMetrics(const std::optional<std::string>& printerName,
                                                      bool landscape) = 0;
};

// Printing a report: one run through the print dialog, and the pages on the
// device. UI thread only; the dialog and the job are modal.
namespace RecordPrinting {

enum class Result {
    dialogCancelled,  // nothing was saved
    printed,
    cancelled,  // the job's own start (a print-to-file prompt) or the running job was cancelled
    failed,     // show the print-failure message
};

// One page through the device transform: page pixels scaled per axis from
// the margin corner.
void renderPrinterPage(DrawTarget& canvas, std::int64_t pageIndex, const PrinterPageGeometry& geometry,
                       const PrintDocument& document);

// The dialog, then the job, followed and stopped through the progress. The
// orientation chosen in the dialog and a non-empty device name are saved
// with the document's settings before the job starts, so they are kept even
// when it fails.
Result print(PrintDocument document, PrintSystem& system, PrintJobProgress& progress = PrintJob::unwatched());

// The saved printer's paper, A4 when there is no printer at all.
PrintPaper printerPaper(const PrintPreferences& preferences, PrintSystem& system);

}  // namespace RecordPrinting
