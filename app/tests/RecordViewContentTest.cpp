/*
 * Tests the record view's content model and its derived texts and selections: tool names, default
 * content, source and overlay equality, item charts surviving copies and moves, window and item
 * titles, unsaved-change rules, the current chart, the shown window and visible statistics,
 * statistics rows, hints, tooltips and sample-index checks. Each test builds a Content, usually
 * through the RecordViewSamples helpers, changes a few fields and compares what the RecordView
 * free functions derive from it. The tests that compare English texts run under the WithTexts
 * fixture.
 */
#include "app/record/RecordViewContent.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewTexts.h"
#include "app/tests/RecordViewSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;
using RecordView::Content;
using RecordView::Overlay;
using RecordView::Source;
using RecordView::Tool;
using Verification = SignedJSON::Verification;

// Each tool must survive a round trip through its raw string, and matching is exact: a different
// case, an empty string, a prefix or a trailing space all give no tool.
TEST(RecordViewContent, ToolsAreMadeFromExactlyTheirFourRawStrings) {
    for (Tool tool : {Tool::select, Tool::line, Tool::box, Tool::text})
        EXPECT_EQ(RecordView::toolFromRaw(RecordView::rawValue(tool)), tool);
    EXPECT_EQ(RecordView::rawValue(Tool::box), "box");
    for (const char* raw : {"Select", "", "tool:box", "box "}) EXPECT_EQ(RecordView::toolFromRaw(raw), std::nullopt) << raw;
}

// The download time is read between two readings of the clock, so the test proves that
// construction stamps the current instant rather than a fixed value.
TEST(RecordViewContent, NewContentIsAnEmptyDownloadOfTheFirstModelMadeNow) {
    const double before = Content::currentInstant();
    const Content content;
    const double after = Content::currentInstant();
    const auto* memory = content.source.memory();
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->model, MeterModel::zvr821);
    EXPECT_GE(memory->downloadedAt, before);
    EXPECT_LE(memory->downloadedAt, after);
    EXPECT_TRUE(content.overlay.isNone());
    EXPECT_EQ(content.window, TimeWindow::full);
    EXPECT_EQ(content.markColor, 0xC81E1Eu);
    // Default content has no selected item even though it holds a source, so code reading the
    // selection must handle null here.
    EXPECT_EQ(RecordView::selectedItem(content), nullptr);
}

// Two values are equal only when both the case and every payload field match: the same model and
// count under memory and under live still differ.
TEST(RecordViewContent, SourcesAndOverlaysCompareByCaseAndPayload) {
    EXPECT_EQ(Source::memory(MeterModel::zvr821, 5), Source::memory(MeterModel::zvr821, 5));
    EXPECT_NE(Source::memory(MeterModel::zvr821, 5), Source::memory(MeterModel::zvr820K, 5));
    EXPECT_NE(Source::memory(MeterModel::zvr821, 5), Source::live(MeterModel::zvr821, 5));
    EXPECT_EQ(Source::file("a.rvq", Verification::valid), Source::file("a.rvq", Verification::valid));
    EXPECT_NE(Source::file("a.rvq", Verification::valid), Source::file("a.rvq", Verification::failed));

    EXPECT_EQ(Overlay::message("T", "B"), Overlay::message("T", "B"));
    EXPECT_NE(Overlay::message("T", "B"), Overlay::message("T", "other"));
    EXPECT_EQ(Overlay::confirmClose(), Overlay::confirmClose());
    EXPECT_NE(Overlay::confirmClose(), Overlay::none());
    // A default-constructed overlay must be the none case, which new content relies on.
    EXPECT_EQ(Overlay{}, Overlay::none());
}

// The chart of an item reads the item's own records, never those of the item
// it was copied or moved from, and shows what a copy of the points would.
TEST(RecordViewContent, AnItemsChartReadsItsOwnRecordsThroughCopiesAndMoves) {
    // One live and one memory dataset, so both source kinds are checked through the same copy and
    // move steps.
    for (const SoundDataset& dataset : {liveDataset(5), memoryDataset(4, 2)}) {
        // The chart of a copy of the records, made apart from any item.
        const std::vector<SoundRecord> records = dataset.records;
        // The reference chart is built from a separate copy of the records, so it cannot share
        // storage with any item below.
        const SoundChartModel frame = SoundChartModel::fromDataset(dataset);
        const SoundChartView copied(frame, ChartPoints(records));
        const auto expectItsOwnChart = [&](const RecordView::Item& item) {
            const SoundChartView chart(item.chart, item.chartPoints());
            // The chart's points must start at this item's own record storage; a pointer left on
            // the item it was copied from would fail here.
            EXPECT_EQ(chart.points().address(), item.dataset.records.data());
            ASSERT_EQ(chart.count(), copied.count());
            EXPECT_EQ(chart.hasOffsets(), copied.hasOffsets());
            for (std::size_t i = 0; i < copied.count(); ++i) {
                EXPECT_EQ(chart.levelAt(i), copied.levelAt(i));
                EXPECT_EQ(chart.secondsAt(i), copied.secondsAt(i));
            }
            EXPECT_EQ(item.chart.start, frame.start);
            EXPECT_EQ(item.chart.intervalSec, frame.intervalSec);
        };
        std::vector<RecordView::Item> items;
        items.emplace_back(dataset);
        // Twenty push_backs force several reallocations, so early items are copied and then moved
        // once or more before they are checked.
        for (int k = 0; k < 20; ++k) items.push_back(items.front());  // copies, then moves as the vector grows
        for (const RecordView::Item& item : items) expectItsOwnChart(item);

        // Copy assignment over an item that already holds a different dataset, checked after the
        // source items are erased and shifted.
        RecordView::Item assigned = item(memoryDataset(2));
        assigned = items[3];
        items.erase(items.begin(), items.begin() + 5);
        expectItsOwnChart(assigned);
        // Move construction, then clearing the vector the item came from, so nothing of the old
        // storage can still be read.
        RecordView::Item moved = std::move(items.back());
        items.clear();
        expectItsOwnChart(moved);
        // Move assignment over a live item closes the set: copy and move construction, copy and
        // move assignment.
        assigned = item(memoryDataset(2));
        assigned = std::move(moved);
        expectItsOwnChart(assigned);
    }
}

using RecordViewTexts = WithTexts;

// A memory source reads as the model and item count, a file source as its last path part, and a
// live source as a fixed live-log title whatever the count.
TEST_F(RecordViewTexts, WindowTitleFollowsTheSource) {
    struct Case {
        Content content;
        std::string title;
    };
    Content noItems;
    noItems.source = Source::memory(MeterModel::zvr820K, start);
    Content posixFile = fileContent(3, Verification::valid);
    // The file title comes from the source path, not the item's file name, and it also splits on
    // forward slashes.
    posixFile.source = Source::file("/home/user/records/night.rvq", Verification::missing);
    Content trailingSeparator = fileContent(3, Verification::valid);
    // With a trailing separator the last non-empty part is used, so "D:\records\" gives "records".
    trailingSeparator.source = Source::file("D:\\records\\", Verification::valid);
    const Case cases[] = {
        {noItems, "ZVR-820K download of 0"},
        {memoryContent({5, 6, 7}), "ZVR-821 download of 3"},
        {fileContent(3, Verification::failed), "ZVR-821_20260919_080000.rvq"},
        {posixFile, "night.rvq"},
        {trailingSeparator, "records"},
        {liveContent({4, 4}), "ZVR-821 live log"},
        {liveContent({}), "ZVR-821 live log"},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordView::windowTitle(c.content), c.title);
}

// Rules are tried in order: a group number, then a file name, then the model of a memory item,
// then the live segment number, or a plain live-log title when there is none.
TEST_F(RecordViewTexts, ItemTitleTakesTheFirstRuleThatApplies) {
    RecordView::Item groupAndFile = groupItem(3, 4);
    groupAndFile.fileName = "x.rvq";
    RecordView::Item memoryOnly = item(memoryDataset(3));
    memoryOnly.dataset.model = MeterModel::zvr820K;
    struct Case {
        RecordView::Item item;
        std::string title;
    };
    const Case cases[] = {
        {groupAndFile, "Group 4"},
        {groupItem(3, 0), "Group 0"},  // as stored, nothing added
        {fileItem(3, "C:\\r\\y.rvq", "y.rvq"), "y.rvq"},
        {memoryOnly, "ZVR-820K"},
        {segmentItem(3, std::nullopt), "Live log"},
        {segmentItem(3, 2), "Segment 2"},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordView::itemTitle(c.item), c.title);
}

// The window has unsaved changes when any item has changed marks or any live item has no saved
// path; the selected-item check looks only at the item the selection names.
TEST(RecordViewSelection, UnsavedChangesAreChangedMarksOrANeverSavedLiveSegment) {
    struct Case {
        const char* name;
        Content content;
        bool window;
        bool selectedItem;
    };
    Content liveFirstSaved = liveContent({4, 4});
    liveFirstSaved.items[0].savedPath = "D:\\x.rvq";
    Content liveSecondSelected = liveFirstSaved;
    liveSecondSelected.selected = 1;
    Content sameItemsAsFile = liveFirstSaved;
    sameItemsAsFile.source = Source::file("D:\\x.rvq", Verification::valid);
    Content fileWithMarks = sameItemsAsFile;
    fileWithMarks.items[1].marksDirty = true;
    Content liveAllSaved = liveFirstSaved;
    liveAllSaved.items[1].savedPath = "D:\\y.rvq";
    Content memoryDirtyElsewhere = memoryContent({3, 3});
    memoryDirtyElsewhere.items[1].marksDirty = true;
    Content nothingSelected = memoryDirtyElsewhere;
    nothingSelected.selected = -1;
    Content beyondTheItems = liveContent({4});
    beyondTheItems.selected = 1;
    const Case cases[] = {
        {"empty memory", memoryContent({}), false, false},
        {"empty live", liveContent({}), false, false},
        {"live, first saved, first selected", liveFirstSaved, true, false},
        {"live, first saved, second selected", liveSecondSelected, true, true},
        {"the same items from a file", sameItemsAsFile, false, false},
        {"file with changed marks on the second", fileWithMarks, true, false},
        {"live, every segment saved", liveAllSaved, false, false},
        {"memory, marks changed on another item", memoryDirtyElsewhere, true, false},
        {"memory, nothing selected", nothingSelected, true, false},
        {"live, selection beyond the items", beyondTheItems, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordView::hasUnsavedChanges(c.content), c.window) << c.name;
        EXPECT_EQ(RecordView::selectedItemUnsaved(c.content), c.selectedItem) << c.name;
    }
}

// The chart handed to drawing is the selected item's chart, with the content's time window and
// value override in place of the item's own.
TEST(RecordViewSelection, CurrentChartDrawsOnlyTheContentsWindowAndOverride) {
    Content content = memoryContent({20, 30});
    content.selected = 1;
    content.items[1].chart.window = TimeWindow(0.2, 0.4);
    content.items[1].chart.valueOverride = ValueRange{10, 20};
    content.window = TimeWindow(0.5, 1);

    auto chart = RecordView::currentChart(content);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->count(), 30u);
    EXPECT_EQ(chart->window, TimeWindow(0.5, 1));
    EXPECT_EQ(chart->valueOverride, std::nullopt);  // the content's none replaces the chart's own

    content.valueOverride = ValueRange{40, 90};
    EXPECT_EQ(RecordView::currentChart(content)->valueOverride, (ValueRange{40, 90}));

    // Index 2 is past the two items, so there is no chart and no annotations, rather than an
    // out-of-range read.
    content.selected = 2;
    EXPECT_EQ(RecordView::currentChart(content), std::nullopt);
    EXPECT_TRUE(RecordView::selectedAnnotations(content).empty());
}

// The shown window is clamped into 0..1 and widened to at least minSpan; a window wholly outside
// is shifted to the nearest end, and NaN gives the full window.
TEST(RecordViewSelection, ShownWindowStaysInsideTheRecordAndNeverCollapses) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        TimeWindow window;
        TimeWindow shown;
    };
    const Case cases[] = {
        {{0.2, 0.8}, {0.2, 0.8}},
        {{-0.5, 2}, TimeWindow::full},
        {{-3, -1}, {0, TimeWindow::minSpan}},
        {{4, 7}, {1 - TimeWindow::minSpan, 1}},
        {{0.3, 0.3}, {0.3, 0.3 + TimeWindow::minSpan}},
        {{1, 1}, {1 - TimeWindow::minSpan, 1}},
        {{nan, nan}, TimeWindow::full},
    };
    for (const Case& c : cases) {
        Content content = memoryContent({50});
        content.window = c.window;
        const TimeWindow shown = RecordView::shownWindow(content);
        EXPECT_DOUBLE_EQ(shown.lo, c.shown.lo) << c.window.lo << " " << c.window.hi;
        EXPECT_DOUBLE_EQ(shown.hi, c.shown.hi) << c.window.lo << " " << c.window.hi;
        // Whatever the window, the range and the statistics read only samples that exist.
        const auto range = RecordView::visibleIndexRange(content);
        ASSERT_TRUE(range);
        EXPECT_LE(range->first, range->second);
        EXPECT_LT(range->second, 50u);
        EXPECT_TRUE(RecordView::visibleStats(content));
    }
}

// With 101 samples, the window 0.5..0.6 maps to indices 0.5*100 = 50 and 0.6*100 = 60, both
// included, so the statistics cover 11 samples.
TEST(RecordViewSelection, VisibleStatsCoverTheVisibleRangeInclusive) {
    Content content = memoryContent({101});
    content.window = TimeWindow(0.5, 0.6);
    EXPECT_EQ(RecordView::visibleIndexRange(content), (std::pair<std::size_t, std::size_t>{50, 60}));
    const std::vector<SoundRecord>& records = content.items[0].dataset.records;
    const std::vector<SoundRecord> slice(records.begin() + 50, records.begin() + 61);
    EXPECT_EQ(RecordView::visibleStats(content), SoundStats::of(slice));
    EXPECT_EQ(RecordView::visibleStats(content)->count, 11);

    // A single sample makes the range 0..0; the helper's level for it is 50.
    Content onePoint = memoryContent({1});
    EXPECT_EQ(RecordView::visibleIndexRange(onePoint), (std::pair<std::size_t, std::size_t>{0, 0}));
    EXPECT_EQ(RecordView::visibleStats(onePoint)->count, 1);
    EXPECT_EQ(RecordView::visibleStats(onePoint)->lmax, 50);

    // When every record has lost its level, there are no statistics, not zero-valued ones.
    Content noLevels = memoryContent({5});
    for (SoundRecord& record : noLevels.items[0].dataset.records.edit()) record.value.reset();
    EXPECT_EQ(RecordView::visibleStats(noLevels), std::nullopt);

    EXPECT_EQ(RecordView::visibleStats(memoryContent({0})), std::nullopt);
    EXPECT_EQ(RecordView::visibleStats(memoryContent({})), std::nullopt);
}

// Collects the value column of the rows, so that whole tables can be compared at once.
std::vector<std::string> values(const std::vector<RecordView::StatsRow>& rows) {
    std::vector<std::string> result;
    for (const auto& row : rows) result.push_back(row.value);
    return result;
}

// Statistics rows always come as eight labelled rows; with nothing to show, every value is "--".
TEST_F(RecordViewTexts, StatisticsRowsShowTheCachedStatisticsOfTheVisibleRange) {
    const std::vector<std::string> labels{"Samples", "Duration", "Lmax", "Lmin", "Leq", "L10", "L50", "L90"};
    Content none = memoryContent({});
    const auto noChart = RecordView::statsRows(none, std::nullopt);
    ASSERT_EQ(noChart.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(noChart[i].label, labels[i]);
    EXPECT_EQ(values(noChart), std::vector<std::string>(8, "--"));
    EXPECT_EQ(values(RecordView::statsRows(memoryContent({0}), std::nullopt)), std::vector<std::string>(8, "--"));

    // A minute of samples every 2 s, zoomed to its second half; nothing cached yet.
    Content content = memoryContent({31});
    content.items[0] = item(memoryDataset(31, 2.0, FrequencyWeighting::c));
    content.window = TimeWindow(0.5, 1);
    EXPECT_EQ(values(RecordView::statsRows(content, std::nullopt)),
              (std::vector<std::string>{"0", "0:00:30", "--", "--", "--", "--", "--", "--"}));

    // Fields are taken as count, Lmax, Lmin, Leq, L10, L50, L90; each level is rounded to one
    // decimal and suffixed with the dataset's weighting, as in 53.26 giving "53.3 dBC".
    const SoundStats stats{16, 56.04, 50, 53.26, 55.96, 53, 50.04};
    EXPECT_EQ(values(RecordView::statsRows(content, stats)),
              (std::vector<std::string>{"16", "0:00:30", "56.0 dBC", "50.0 dBC", "53.3 dBC", "56.0 dBC", "53.0 dBC",
                                        "50.0 dBC"}));

    Content onePoint = memoryContent({1});
    // One sample spans no time, so its duration is 0:00:00.
    EXPECT_EQ(RecordView::statsRows(onePoint, RecordView::visibleStats(onePoint))[1].value, "0:00:00");
}

TEST_F(RecordViewTexts, HintsAndTooltips) {
    EXPECT_EQ(RecordView::toolHint(Tool::select), "Click a mark");
    EXPECT_EQ(RecordView::toolHint(Tool::line), "Drag a line");
    EXPECT_EQ(RecordView::toolHint(Tool::box), "Drag a box");
    EXPECT_EQ(RecordView::toolHint(Tool::text), "Click for text");

    Content content;
    struct Case {
        double markWidth;
        const char* tip;
    };
    // The width is printed without a trailing ".0", so 2.0 gives "2" while 2.5 keeps its fraction.
    for (const Case& c : {Case{2.0, "Line width 2 px"}, Case{2.5, "Line width 2.5 px"}, Case{1.5, "Line width 1.5 px"},
                          Case{12, "Line width 12 px"}}) {
        content.markWidth = c.markWidth;
        EXPECT_EQ(RecordView::tooltipText("mark:width", content), c.tip);
    }
    EXPECT_EQ(RecordView::tooltipText("rec:open", content), "Open");
    EXPECT_EQ(RecordView::tooltipText("rec:zoomReset", content), "Reset zoom");
    EXPECT_EQ(RecordView::tooltipText("rec:save", content), "tip.save");  // untranslated: the key
    // Ids with no tooltip, including a bare prefix and the empty id, give no text at all.
    for (const char* id : {"win:close", "group:0", "chart", "mark:", ""})
        EXPECT_EQ(RecordView::tooltipText(id, content), std::nullopt) << id;
}

// A stored index is used only if it is present, not negative and below the count; with a count of
// 0, even 0 is rejected.
TEST(RecordViewSelection, StoredSampleIndicesAreUsedOnlyInsideTheChart) {
    EXPECT_EQ(RecordView::indexWithin(std::nullopt, 10), std::nullopt);
    EXPECT_EQ(RecordView::indexWithin(-1, 10), std::nullopt);
    EXPECT_EQ(RecordView::indexWithin(0, 10), 0u);
    EXPECT_EQ(RecordView::indexWithin(9, 10), 9u);
    EXPECT_EQ(RecordView::indexWithin(10, 10), std::nullopt);
    EXPECT_EQ(RecordView::indexWithin(0, 0), std::nullopt);
}

}}  // namespace ZVR_UNIT_ID
