#include "app/print/PrintDocumentBuilder.h"
#include "app/paint/Picture.h"
#include "app/print/PrintPage.h"
#include "app/record/SelectedMarks.h"
#include "app/tests/PrintSamples.h"
#include "app/tests/RecordViewSamples.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A print document reads the window's records without copying them, and is
// still a value of its own: what the window does later, or the window's
// end, never shows in a preview or print job made before.
namespace { namespace ZVR_UNIT_ID {

using PrintSamples::WithPrintTexts;

// The kind and key of each call of the first page, which tell apart any two
// calls that touch other pixels or touch them otherwise.
std::vector<std::pair<std::size_t, std::uint64_t>> chartPage(const PrintDocument& document) {
    EstimatedTextMeasurer measurer;
    Picture::MeasureCache measured;
    Picture picture(1200, 1700, measurer, measured);
    PrintPage::drawPage(picture, document, 0, PrintPaper::a4(), RecordViewSamples::start, nullptr);
    std::vector<std::pair<std::size_t, std::uint64_t>> calls;
    for (const Picture::Entry& entry : picture.entries()) calls.emplace_back(entry.call.index(), entry.key);
    return calls;
}

std::unique_ptr<RecordWindowState> windowOf(std::size_t count) {
    auto state = std::make_unique<RecordWindowState>();
    state->content = RecordViewSamples::memoryContent({count});
    return state;
}

class PrintDocumentSharing : public WithPrintTexts {};

TEST_F(PrintDocumentSharing, TheDocumentReadsTheWindowsRecordsWithoutACopy) {
    const auto window = windowOf(5000);
    const auto document = makePrintDocument(*window, {});
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(document->dataset.records.sharesWith(window->content.items[0].dataset.records));
    EXPECT_EQ(document->dataset, window->content.items[0].dataset);
}

// The preview shows what it showed until it is refreshed.
TEST_F(PrintDocumentSharing, MarksEditedAfterTheDocumentStayOutOfIt) {
    const auto window = windowOf(200);
    const PrintDocument document = *makePrintDocument(*window, {});
    const auto before = chartPage(document);

    SelectedMarks::pushUndoSnapshot(*window);
    SelectedMarks::storeMarks(*window, {ChartAnnotation("box", ChartAnnotation::Kind::box, 10, 51, 20, 54,
                                                        0x1E64C8, 0.5)});
    SelectedMarks::marksChanged(*window);

    EXPECT_TRUE(document.dataset.annotations.empty());
    EXPECT_EQ(chartPage(document), before);
    const PrintDocument refreshed = *makePrintDocument(*window, {});
    EXPECT_EQ(refreshed.dataset.annotations.size(), 1u);
    EXPECT_NE(chartPage(refreshed), before);
}

// What a producer changes in a record after the document was made (a live
// log's segment grows, a test edits samples) stays out of the document too.
TEST_F(PrintDocumentSharing, SamplesChangedInTheWindowAfterTheDocumentStayOutOfIt) {
    const auto window = windowOf(200);
    const PrintDocument document = *makePrintDocument(*window, {});
    const auto before = chartPage(document);
    std::vector<SoundRecord>& records = window->content.items[0].dataset.records.edit();
    for (SoundRecord& record : records) record.value = 99.0;
    records.emplace_back(records.back().time + 1, 20.0);

    EXPECT_EQ(document.dataset.records.size(), 200u);
    EXPECT_EQ(chartPage(document), before);
}

// A queued print job or an open preview can outlive its record window (its
// close, the program's quit): the document keeps the records it was given.
TEST_F(PrintDocumentSharing, TheDocumentOutlivesItsWindow) {
    auto window = windowOf(3000);
    const PrintDocument document = *makePrintDocument(*window, {});
    const auto before = chartPage(document);
    const SoundDataset dataset = window->content.items[0].dataset;
    window.reset();
    // Memory the window gave back, reused and overwritten.
    auto other = windowOf(3000);
    for (SoundRecord& record : other->content.items[0].dataset.records.edit()) record.value = 30.0;

    EXPECT_EQ(document.dataset, dataset);
    EXPECT_EQ(chartPage(document), before);
}

}}  // namespace ZVR_UNIT_ID
