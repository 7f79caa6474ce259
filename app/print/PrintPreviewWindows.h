#pragma once

#include "app/print/PrintPreviewController.h"
#include "app/print/PrintPreviewHandle.h"

#include <memory>

// Where a record window's previews are shown: each in a system window of its
// own in the program, placed by the record window; a fake in the tests.
class PrintPreviewWindows {
public:
    virtual ~PrintPreviewWindows() = default;
    // Makes, shows and answers the window of a preview whose owner is set;
    // none when no window could be made.
    virtual std::shared_ptr<PrintPreviewHandle> open(std::unique_ptr<PrintPreviewController> preview) = 0;
};
