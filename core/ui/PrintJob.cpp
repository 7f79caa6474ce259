#include "core/ui/PrintJob.h"

#include <algorithm>

namespace PrintJob {

bool run(PrintJobDevice& device, const std::string& documentName, int pageCount,
         const std::function<void(int pageIndex)>& drawPage) {
    if (device.startDoc(documentName) <= 0) return false;
    const int pages = std::max(pageCount, 1);
    bool everyPage = true;
    for (int index = 0; index < pages; ++index) {
        if (device.startPage() <= 0) {
            everyPage = false;
            break;
        }
        drawPage(index);
        if (device.endPage() <= 0) {
            everyPage = false;
            break;
        }
    }
    const bool ended = device.endDoc() > 0;
    return ended && everyPage;
}

Outcome perform(PrintJobDevice& device, const std::string& documentName, int pageCount,
                const std::function<void(int pageIndex)>& drawPage) {
    if (device.startDoc(documentName) <= 0)
        return device.startCancelled() ? Outcome::cancelled : Outcome::failed;
    const int pages = std::max(pageCount, 1);
    for (int index = 0; index < pages; ++index) {
        bool pageDone = device.startPage() > 0;
        if (pageDone) {
            drawPage(index);
            pageDone = device.endPage() > 0;
        }
        if (!pageDone) {
            device.abortDoc();
            return Outcome::failed;
        }
    }
    if (device.endDoc() > 0) return Outcome::printed;
    device.abortDoc();
    return Outcome::failed;
}

}  // namespace PrintJob
