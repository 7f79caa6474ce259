#include "app/main/RecordWindowWiring.h"

#include "app/main/RecordWindowRegistry.h"

// The native build has no system windows: its record windows are the tests'
// stand-ins, which fill the editing and saving slots they test themselves.
void wireRecordWindow(RecordWindowRegistry& registry, const std::shared_ptr<RecordWindowController>& window) {
    registry.connect(window);
}
