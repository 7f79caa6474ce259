#pragma once

#include <functional>
#include <string>

// The page loop of a print job, over a device that stands for the printer's
// device context (the spooler calls StartDocW, StartPage, EndPage, EndDoc).
class PrintJobDevice {
public:
    virtual ~PrintJobDevice() = default;
    // Each answers the spooler's result: more than 0 is success.
    virtual int startDoc(const std::string& documentName) = 0;
    virtual int startPage() = 0;
    virtual int endPage() = 0;
    virtual int endDoc() = 0;
    // Drops a started document that cannot be completed (AbortDoc).
    virtual int abortDoc() { return 0; }
    // The last startDoc failed because the user cancelled a prompt it showed
    // (a print-to-file name, ERROR_CANCELLED).
    virtual bool startCancelled() const { return false; }
};

// What a running job shows its user and asks between pages, so that a long
// job can be followed and stopped.
class PrintJobProgress {
public:
    virtual ~PrintJobProgress() = default;
    // Page pageIndex (from 0) of pageCount is about to be printed.
    virtual void pageStarting(int pageIndex, int pageCount) = 0;
    // Lets the program answer its user, then tells whether the user stopped
    // the job.
    virtual bool cancelled() = 0;
};

namespace PrintJob {

// Draws the page of the zero-based index on the device's started page;
// false when the device refused what was drawn.
using PageDrawing = std::function<bool(int pageIndex)>;

// Prints max(pageCount, 1) pages, calling drawPage with each zero-based
// index between the start and end of its page. A document that does not
// start answers false and touches nothing else. The first page that fails to
// start, to be drawn or to end stops the loop (a refused drawing still ends
// its page); the document is still ended, and the job then answers false,
// since pages are missing from it. Otherwise the answer is whether the
// document ended.
bool run(PrintJobDevice& device, const std::string& documentName, int pageCount, const PageDrawing& drawPage);

enum class Outcome {
    printed,    // every page went out and the document ended
    cancelled,  // the user cancelled the document's start or the running job; nothing to report
    failed,     // anything else; a started document was aborted
};

// The same page loop for a job whose failure is shown to the user: a page
// that fails to start, to be drawn or to end, or a document that fails to
// end, aborts the document instead of ending it, so that no partial job goes
// to the printer.
// Before each page the progress hears which page comes and is asked for a
// cancel, and once more before the document ends; a cancel aborts the
// document (nothing more is printed) and answers `cancelled`, as does a
// refused page or end once the user has cancelled.
Outcome perform(PrintJobDevice& device, const std::string& documentName, int pageCount,
                const PageDrawing& drawPage, PrintJobProgress& progress);
// A progress that shows nothing and never cancels.
PrintJobProgress& unwatched();

// Without anyone to follow or stop the job.
Outcome perform(PrintJobDevice& device, const std::string& documentName, int pageCount,
                const PageDrawing& drawPage);

}  // namespace PrintJob
