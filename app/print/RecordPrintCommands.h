#pragma once

#include "app/print/PrintPreviewWindows.h"
#include "app/print/PrintSystem.h"
#include "app/record/RecordWindowController.h"

#include <memory>

// A record window's printing: the print command through the print system,
// and at most one preview, shown in the preview windows, whose owner this
// printing is. The preview holds it weakly and falls silent once it is gone;
// printing runs on a later turn of the message loop.
std::unique_ptr<RecordWindowController::Printing> makeRecordPrinting(RecordWindowController& window,
                                                                     std::shared_ptr<PrintSystem> system,
                                                                     std::unique_ptr<PrintPreviewWindows> previews);
