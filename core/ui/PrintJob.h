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
};

namespace PrintJob {

// Prints max(pageCount, 1) pages, calling drawPage with each zero-based
// index between the start and end of its page. A document that does not
// start answers false and touches nothing else. The first page that fails to
// start or end stops the loop; the document is still ended, and the job then
// answers false, since pages are missing from it. Otherwise the answer is
// whether the document ended.
bool run(PrintJobDevice& device, const std::string& documentName, int pageCount,
         const std::function<void(int pageIndex)>& drawPage);

}  // namespace PrintJob
