#include "app/main/RecordWindowWiring.h"

#include "app/print/RecordWindowPrinting_win.h"

void wireRecordWindow(RecordWindowController& window, std::weak_ptr<RecordWindowController::Owner> owner) {
    window.owner = std::move(owner);
    wireRecordWindowPrinting(window);
}
