#pragma once

#include "app/record/RecordViewContent.h"
#include "app/record/RecordWindowController.h"

#include <cstdint>
#include <memory>
#include <vector>

// This is where a record window of the program is made and joined to the
// rest: its printing, through the system's print dialog over it, with its
// previews in windows of their own placed by it. Editing and saving are the
// window's own; its owner is the registry that lists it. The window has no
// system window yet; handed out as its controller, whose pointer keeps the
// whole window alive.
std::shared_ptr<RecordWindowController> makeWiredRecordWindow(std::vector<RecordView::Item> items,
                                                              RecordView::Source source, std::int64_t skipped);
