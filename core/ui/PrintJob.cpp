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

}  // namespace PrintJob
