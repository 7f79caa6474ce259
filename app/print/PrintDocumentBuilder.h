#pragma once

#include "app/record/RecordViewCaches.h"
#include "app/record/RecordViewContent.h"
#include "app/record/RecordWindowState.h"
#include "core/print/PrintDocument.h"

#include <optional>
#include <string>

// Builds the report of what a record window shows: the selected record, its
// visible range and statistics, with the texts in the current language.
// None without a selected record, without a chart point or without samples.
// The window's caches, when given, lend the report their index of the
// record's chart and the statistics they remember (and remember them).
std::optional<PrintDocument> makePrintDocument(const RecordView::Content& content, const PrintSettings& settings,
                                               RecordView::ChartCaches* caches = nullptr);
std::optional<PrintDocument> makePrintDocument(const RecordWindowState& state, const PrintSettings& settings,
                                               RecordView::ChartCaches* caches = nullptr);

// The header's "source" value: the saved file's name, else where the record came from.
std::string printSourceText(const RecordView::Item& item, const RecordView::Source& source);
