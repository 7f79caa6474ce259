#pragma once

#include "app/print/PrintPreviewController.h"
#include "app/print/PrintPreviewHandle.h"
#include "app/print/PrintSystem.h"
#include "app/record/RecordWindowController.h"

#include <functional>
#include <memory>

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
