/*
 * Tests makePrintDocument and printSourceText against sample record-view contents. They cover
 * which selections give no document at all, the meta rows with their labels, order and values, and
 * the sample range and statistics title that a zoom window produces. They also cover how the
 * source text is chosen for memory, live and file records. The labels and metaValue helpers
 * flatten the document's meta rows, so a test can compare the label order as one vector or look up
 * a single value by its label.
 */
#include "app/print/PrintDocumentBuilder.h"

#include "app/tests/PrintSamples.h"
#include "app/tests/RecordViewSamples.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;
using PrintSamples::WithPrintTexts;

// Collects the meta labels in document order, so one comparison checks both which rows are present
// and their sequence.
std::vector<std::string> labels(const PrintDocument& document) {
    std::vector<std::string> result;
    for (const auto& row : document.meta) result.push_back(row.label);
    return result;
}

// Returns the value of the first row with this label; a missing row gives "(none)" instead of a
// value, so a failed expectation shows that the row was absent.
std::string metaValue(const PrintDocument& document, const std::string& label) {
    for (const auto& row : document.meta)
        if (row.label == label) return row.value;
    return "(none)";
}

class PrintDocumentBuilder : public WithPrintTexts {};

// Four ways to get no document: index 2 is past the two items, -1 selects nothing, the single item
// holds zero samples, and default content has no items at all.
TEST_F(PrintDocumentBuilder, NoSelectionNoChartPointOrNoSampleGivesNoDocument) {
    RecordView::Content content = memoryContent({10, 20});
    content.selected = 2;
    EXPECT_FALSE(makePrintDocument(content, {}).has_value());
    content.selected = -1;
    EXPECT_FALSE(makePrintDocument(content, {}).has_value());
    EXPECT_FALSE(makePrintDocument(memoryContent({0}), {}).has_value());
    EXPECT_FALSE(makePrintDocument(RecordView::Content{}, {}).has_value());
}

// Only the selected second item (20 samples) is printed: the range covers indices 0 to 19, and
// Start and End lie 19 seconds apart at the 1 s interval.
TEST_F(PrintDocumentBuilder, WholeRecordOfADownload) {
    RecordView::Content content = memoryContent({10, 20});
    content.selected = 1;
    PrintSettings settings;
    settings.scale = 0.8;
    const auto document = makePrintDocument(content, settings);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->title, "ZVR-821 Report");
    EXPECT_EQ(labels(*document), (std::vector<std::string>{"Model", "Source", "Weighting", "Interval",
                                                           "Samples", "Start", "End"}));
    EXPECT_EQ(metaValue(*document, "Source"), "Memory, Group 2");
    EXPECT_EQ(metaValue(*document, "Weighting"), "dBA\u3000FAST");
    EXPECT_EQ(metaValue(*document, "Interval"), "1 s");
    EXPECT_EQ(metaValue(*document, "Samples"), "20");
    // Fixed interval: whole seconds, in the record's zone (UTC).
    EXPECT_EQ(metaValue(*document, "Start"), "2026-09-21 14:13:20");
    EXPECT_EQ(metaValue(*document, "End"), "2026-09-21 14:13:39");
    EXPECT_EQ(document->range, (PrintDocument::SampleRange{0, 19}));
    EXPECT_EQ(document->statsTitle, "All samples");
    EXPECT_EQ(document->stats.size(), 8u);
    // The settings given to the builder come back unchanged in the document.
    EXPECT_EQ(document->settings, settings);
    EXPECT_EQ(document->dataset, content.items[1].dataset);
}

// A window of 0.5 to 1 over 101 samples keeps indices 50 to 100, which is 51 samples, shown
// one-based as "51-101 of 101". The Range row is added between Samples and Start only in this
// zoomed case.
TEST_F(PrintDocumentBuilder, ZoomAddsTheRangeRowAndNamesTheShownRange) {
    RecordView::Content content = memoryContent({101});
    content.window = TimeWindow(0.5, 1);
    const auto document = makePrintDocument(content, {});
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(labels(*document), (std::vector<std::string>{"Model", "Source", "Weighting", "Interval",
                                                           "Samples", "Range", "Start", "End"}));
    EXPECT_EQ(document->range, (PrintDocument::SampleRange{50, 100}));
    EXPECT_EQ(metaValue(*document, "Range"), "51-101 of 101");
    EXPECT_EQ(metaValue(*document, "Samples"), "51");
    EXPECT_EQ(document->statsTitle, "Shown range");
    EXPECT_EQ(document->chart.window.lo, 0.5);
}

// One sample still makes a document, but with no chart page, so an A4 printout has a single page.
TEST_F(PrintDocumentBuilder, OneSampleMakesADocumentWithoutChartPage) {
    const auto document = makePrintDocument(memoryContent({1}), {});
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(metaValue(*document, "Samples"), "1");
    EXPECT_FALSE(document->hasChartPage());
    EXPECT_EQ(document->pageCount(PrintPaper::a4()), 1);
}

// Live records print their times with milliseconds, and their Source joins "Live log" with the
// segment number. The second item's 40 samples end 39 s after the start.
TEST_F(PrintDocumentBuilder, LiveLogShowsItsIntervalAndMilliseconds) {
    RecordView::Content content = liveContent({30, 40});
    content.selected = 1;
    auto document = makePrintDocument(content, {});
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(metaValue(*document, "Interval"), "1 s");
    EXPECT_EQ(metaValue(*document, "Source"), "Live log\u3000Segment 2");
    EXPECT_EQ(metaValue(*document, "Start"), "2026-09-21 14:13:20.000");
    EXPECT_EQ(metaValue(*document, "End"), "2026-09-21 14:13:59.000");

    // Without a log interval, the Interval row shows an em dash instead of a value.
    content.items[1].dataset.logIntervalSec.reset();
    document = makePrintDocument(content, {});
    EXPECT_EQ(metaValue(*document, "Interval"), "\u2014");
}

// A saved path wins over the group text, and only its file name is printed; backslash separators
// are handled as well. For a file source, the opened file's name is printed.
TEST_F(PrintDocumentBuilder, SourceTextPrefersTheSavedFile) {
    RecordView::Item group = groupItem(3, 4);
    const auto memory = RecordView::Source::memory(MeterModel::zvr821, start);
    EXPECT_EQ(printSourceText(group, memory), "Memory, Group 4");
    group.savedPath = "D:\\reports\\noon.rvq";
    EXPECT_EQ(printSourceText(group, memory), "noon.rvq");

    const auto live = RecordView::Source::live(MeterModel::zvr821, start);
    EXPECT_EQ(printSourceText(segmentItem(3, std::nullopt), live), "Live log");
    const auto file = RecordView::Source::file("C:/data/evening.rvq", SignedJSON::Verification::valid);
    RecordView::Item opened = item(memoryDataset(3));
    EXPECT_EQ(printSourceText(opened, file), "evening.rvq");
}

// The title and the Model row both follow the dataset's model.
TEST_F(PrintDocumentBuilder, ModelNameOfTheRecord) {
    RecordView::Content content = memoryContent({5});
    content.items[0].dataset.model = MeterModel::zvr820K;
    const auto document = makePrintDocument(content, {});
    EXPECT_EQ(document->title, "ZVR-820K Report");
    EXPECT_EQ(metaValue(*document, "Model"), "ZVR-820K");
}

}}  // namespace ZVR_UNIT_ID
