#include "app/main/RecordWindowWiring.h"

#include "app/main/RecordWindowRegistry.h"
#include "app/print/RecordWindowPrinting_win.h"
#include "app/record/RecordEditingHooks.h"
#include "app/record/RecordSavingDialog_win.h"
#include "app/record/RecordWindow_win.h"

void wireRecordWindow(RecordWindowRegistry& registry, const std::shared_ptr<RecordWindowController>& window) {
    registry.connect(window);
    RecordEditingHooks::installEditing(window->hooks);
    RecordEditingHooks::installSaving(window->hooks, [](RecordWindowController& controller) {
        return RecordSavingDialog::access(RecordWindow::of(controller).hwnd());
    });
    wireRecordWindowPrinting(*window);
}
