#pragma once

#include "app/paint/DrawTarget.h"
#include "app/print/PrintSystem.h"
#include "core/print/PrintDocument.h"
#include "core/print/PrintPreferences.h"
#include "core/print/PrinterPageGeometry.h"
#include "core/ui/PrintJob.h"

#include <cstdint>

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
