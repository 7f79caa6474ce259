#include "app/main/RecordWindowWiring.h"

// The native build has no printing: its record windows are the tests'
// stand-ins, which give their own printing where they test it.
void wireRecordWindow(RecordWindowController& window, std::weak_ptr<RecordWindowController::Owner> owner) {
    window.owner = std::move(owner);
}
