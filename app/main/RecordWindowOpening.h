#pragma once

#include "app/record/RecordViewContent.h"

#include <cstdint>
#include <memory>
#include <vector>

class RecordWindowController;

// Where the main window's units open a record window: the main window's
// files (MainWindowFiles) make it, register it and show it.
class RecordWindowOpening {
public:
    virtual ~RecordWindowOpening() = default;
    // A new record window of the items, listed and shown; returned, also
    // when its system window could not be made (it is not listed then).
    virtual std::shared_ptr<RecordWindowController> openRecordWindow(std::vector<RecordView::Item> items,
                                                                     RecordView::Source source,
                                                                     std::int64_t skipped) = 0;
};
