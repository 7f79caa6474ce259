#pragma once

#include "app/print/PrintPreviewController.h"
#include "app/print/RecordPrinting.h"
#include "app/record/RecordWindowController.h"

#include <functional>
#include <memory>

// An open print preview window as its record window keeps it.
class PrintPreviewHandle {
public:
    virtual ~PrintPreviewHandle() = default;
    virtual PrintPreviewController& preview() = 0;
    // Destroys the system window; the preview's onClosed runs during it.
    virtual void destroy() = 0;
};

// Makes, shows and answers the window of a preview set up with its callbacks;
// none when no window could be made.
using PrintPreviewOpener =
    std::function<std::shared_ptr<PrintPreviewHandle>(std::unique_ptr<PrintPreviewController> preview)>;

// Fills the record window's print, preview, Ctrl+P / Ctrl+Shift+P, preview
// closing and preview refresh slots. The window keeps at most one preview;
// the preview's callbacks hold the window weakly and do nothing once it is
// gone. Printing runs on a later turn of the message loop.
void installPrintHooks(RecordWindowController& window, std::shared_ptr<PrintSystem> system,
                       PrintPreviewOpener openPreview);
