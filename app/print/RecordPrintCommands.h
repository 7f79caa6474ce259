#pragma once

#include "app/print/PrintPreviewController.h"
#include "app/print/PrintPreviewHandle.h"
#include "app/print/PrintSystem.h"
#include "app/record/RecordWindowController.h"

#include <functional>
#include <memory>

// Makes, shows and answers the window of a preview set up with its callbacks;
// none when no window could be made. A function, as each caller makes the
// window its own way: the system's in the program, a fake in the tests.
using PrintPreviewOpener =
    std::function<std::shared_ptr<PrintPreviewHandle>(std::unique_ptr<PrintPreviewController> preview)>;

// A record window's printing: the print command through the print system,
// and at most one preview, opened through the opener. The preview's
// callbacks hold the window's printing weakly and do nothing once it is
// gone; printing runs on a later turn of the message loop.
std::unique_ptr<RecordWindowController::Printing> makeRecordPrinting(RecordWindowController& window,
                                                                     std::shared_ptr<PrintSystem> system,
                                                                     PrintPreviewOpener openPreview);
