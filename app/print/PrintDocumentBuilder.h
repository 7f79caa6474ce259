#pragma once

#include "app/record/RecordViewContent.h"
#include "app/record/RecordWindowState.h"
#include "core/print/PrintDocument.h"

#include <optional>
#include <string>

// Builds the report of what a record window shows: the selected record, its
// visible range and statistics, with the texts in the current language.
// None without a selected record, without a chart point or without samples.
std::optional<PrintDocument> makePrintDocument(const RecordView::Content& content,
                                               const PrintSettings& settings);
std::optional<PrintDocument> makePrintDocument(const RecordWindowState& state, const PrintSettings& settings);

// The header's "source" value: the saved file's name, else where the record came from.
std::string printSourceText(const RecordView::Item& item, const RecordView::Source& source);
