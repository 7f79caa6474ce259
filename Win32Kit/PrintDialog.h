#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Win32Kit/PrinterTarget.h"
#include "core/ui/PrintJob.h"

// Choosing a printer (the system print dialog, or silently a named or the
// default printer) and running a print job on it. UI thread only: the dialog
// and the job block the UI thread, and the work queue waits until they end.
namespace PrintDialog {

// Draws a page on the printer's started page; false when the printer refused
// what was drawn, which stops the job.
using PageCallback = std::function<bool(HDC dc, int pageIndex)>;

// The system print dialog preset to the named printer when it opens, else the
// default printer, in the given orientation. Nothing on cancel or error.
std::shared_ptr<PrinterTarget> show(HWND owner, const std::optional<std::string>& printerName, bool landscape);

// Without a dialog: the named printer when it opens, else the default one;
// nothing when there is neither.
std::shared_ptr<PrinterTarget> target(const std::optional<std::string>& printerName, bool landscape);
std::shared_ptr<PrinterTarget> defaultTarget(bool landscape);

// One job of max(pageCount, 1) pages; stops at the first page the printer
// or the page callback refuses. True only when every page went out and the
// document ended.
bool print(const PrinterTarget& target, const std::string& documentName, int pageCount,
           const PageCallback& drawPage);

// The same job for a user who is told of its failure: a failed page or end
// aborts the document (AbortDoc); a print-to-file prompt the user cancelled
// answers `cancelled`. Between pages, and whenever the spooler calls the
// job's abort procedure, the windows' waiting messages are dispatched (the
// work queue waits) and the progress is asked for a cancel, which aborts the
// document; a WM_QUIT taken there cancels the job too, and is posted again.
PrintJob::Outcome printJob(const PrinterTarget& target, const std::string& documentName, int pageCount,
                           const PageCallback& drawPage, PrintJobProgress& progress);

// The name when the spooler can open that printer; nothing for none or "".
std::optional<std::string> validatedPrinterName(const std::optional<std::string>& name);
std::optional<std::string> defaultPrinterName();

// The printer's current DEVMODEW with the orientation set; nothing when the
// printer does not open or its settings cannot be read.
std::optional<std::vector<std::uint8_t>> devModeBytes(const std::string& name, bool landscape);
// The same in movable global memory, for PRINTDLGW; the caller frees it.
HGLOBAL globalDevMode(const std::string& name, bool landscape);
HGLOBAL globalDevNames(const std::string& name);

std::shared_ptr<PrinterTarget> createTarget(const std::string& name, bool landscape);

}  // namespace PrintDialog
