/*
 * Makes a record window from its items, source and skipped count, adds its printing, and hands it
 * out as its controller.
 */
#include "app/main/RecordWindowWiring_win.h"

#include "app/print/RecordWindowPrinting_win.h"
#include "app/record/RecordWindow_win.h"

std::shared_ptr<RecordWindowController> makeWiredRecordWindow(std::vector<RecordView::Item> items,
                                                              RecordView::Source source, std::int64_t skipped) {
    auto window = std::make_shared<RecordWindow>(std::move(items), std::move(source), skipped);
    wireRecordWindowPrinting(*window);
    // The aliasing constructor shares ownership of the whole RecordWindow while pointing at its
    // controller.
    return {window, &window->controller()};
}
