/*
 * Checks how a print document lays out its pages: the page box from paper, orientation, margins
 * and scale, whether that box is small enough to lay out, the header and footer heights, the
 * table's pagination and the total page count. Every test builds its document with documentOf and
 * then changes only the settings or the meta rows. That way each expected number can be traced
 * from A4 with 15 mm margins. The table figures follow the same arithmetic that the pagination
 * test spells out for real papers.
 */
#include "core/print/PrintDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace { namespace ZVR_UNIT_ID {

// A document over `count` samples one second apart, without texts; the
// layout reads only the settings, the meta row count, the range and the
// chart's point count.
PrintDocument documentOf(std::size_t count, bool fixedInterval = true) {
    // One record per second from a fixed start, each at 60. Only the number of records matters to
    // the layout.
    std::vector<SoundRecord> records;
    for (std::size_t i = 0; i < count; ++i)
        records.emplace_back(1'790'000'000.0 + static_cast<double>(i), 60.0);
    // A one-second interval marks a fixed-interval log, whose plain times print in 254-pixel
    // blocks. Without it the times carry milliseconds and the blocks are 294 wide.
    SoundDataset dataset(MeterModel::zvr821, DatasetSource::deviceMemory, "UTC",
                         fixedInterval ? std::optional(1.0) : std::nullopt, std::nullopt,
                         FrequencyWeighting::a, TimeWeighting::fast, std::nullopt, std::move(records), "",
                         "");
    SoundChartModel chart = SoundChartModel::fromDataset(dataset);
    // The selected range spans every sample. With no samples it is {0, 0} rather than wrapping
    // below zero.
    const auto last = static_cast<std::int64_t>(count == 0 ? 0 : count - 1);
    // Eight meta rows fill three header lines, which gives the 93.5-pixel header that the tests
    // below count on.
    return PrintDocument{"Report",
                         std::vector<PrintDocument::Row>(8, {"Label", "Value"}),
                         std::move(dataset),
                         {0, last},
                         std::move(chart),
                         nullptr,
                         "Statistics",
                         {},
                         PrintSettings{}};
}

TEST(PrintDocument, PageBoxTurnsTheSheetAndTakesMarginsAndScale) {
    struct Case {
        const char* name;
        PrintPaper paper;
        bool landscape;
        double margin, scale;
        double width, height;
    };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Expected sizes are the millimetres less both margins, times 96 / 25.4, divided by the scale.
    // A4 portrait gives (210 − 30) × 96 / 25.4 = 680.31 by (297 − 30) × 96 / 25.4 = 1009.13. A 10
    // mm sheet with 3 mm margins gives about 15 pixels, which is raised to the 40-pixel minimum. A
    // NaN margin also ends at that minimum.
    const Case cases[] = {
        {"A4 portrait", PrintPaper::a4(), false, 15, 1, 680.3149606299213, 1009.1338582677166},
        {"A4 laid out landscape", PrintPaper::a4(), true, 15, 1, 1009.1338582677166, 680.3149606299213},
        {"landscape paper shown portrait",
         {297, 210, 0, 0},
         false,
         15,
         1,
         680.3149606299213,
         1009.1338582677166},
        {"half scale doubles the box", PrintPaper::a4(), false, 15, 0.5, 1360.6299212598426,
         2018.2677165354332},
        {"scale below 0.1 is 0.1", PrintPaper::a4(), false, 15, 0.01, 6803.149606299213, 10091.338582677166},
        {"a tiny sheet gives the minimum", {10, 10, 0, 0}, false, 3, 1, 40, 40},
        {"a margin that is not a number", PrintPaper::a4(), false, nan, 1, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh document, so settings from one case do not carry over to the
        // next.
        PrintDocument document = documentOf(10);
        document.settings.landscape = c.landscape;
        document.settings.marginTop = document.settings.marginLeft = c.margin;
        document.settings.marginBottom = document.settings.marginRight = c.margin;
        document.settings.scale = c.scale;
        const auto box = document.pageBox(c.paper);
        EXPECT_NEAR(box.width, c.width, 1e-9);
        EXPECT_NEAR(box.height, c.height, 1e-9);
    }
}

TEST(PrintDocument, OnlyAPageBoxWithinTheLargestExtentCanBeLaidOut) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // At scale 1 a 1e5 mm sheet lays out at roughly 377,800 pixels and passes. The same sheet at
    // scale 0.5 comes to twice that and fails, so the largest extent lies between the two. Endless
    // and near-maximum sizes are refused too.
    const struct {
        PrintPaper paper;
        double scale;
        bool laidOut;
    } cases[] = {
        {PrintPaper::a4(), 1, true},
        {{1e5, 1e5, 0, 0}, 1, true},
        {{10, 10, 0, 0}, 1, true},
        {{1e6, 1e6, 0, 0}, 1, false},
        {{210, 1e6, 0, 0}, 1, false},
        {{1e5, 1e5, 0, 0}, 0.5, false},  // the smaller scale lays the same sheet out larger
        {{inf, 297, 0, 0}, 1, false},
        {{1.7e308, 1.7e308, 0, 0}, 1, false},
    };
    for (const auto& c : cases) {
        PrintDocument document = documentOf(10);
        document.settings.scale = c.scale;
        EXPECT_EQ(document.canLayOut(c.paper), c.laidOut)
            << c.paper.widthMM << " x " << c.paper.heightMM << " at " << c.scale;
    }
}

TEST(PrintDocument, HeaderGrowsByLinesOfThreeMetaRows) {
    PrintDocument document = documentOf(10);
    // Each header line holds up to three meta rows, and the height is 29 + 17.5 per started line +
    // 12. So 0 rows give 41, 1 gives 58.5, 6 give 76, and 7 or 8 give 93.5.
    const std::pair<std::size_t, double> cases[] = {{8, 93.5}, {7, 93.5}, {6, 76}, {1, 58.5}, {0, 41}};
    for (const auto& [rows, height] : cases) {
        document.meta.resize(rows, {"Label", "Value"});
        EXPECT_DOUBLE_EQ(document.headerHeight(), height) << rows << " rows";
    }
    // Hiding the header still leaves the 24-pixel footer, which depends only on showPageNumber.
    document.settings.showHeader = false;
    EXPECT_EQ(document.headerHeight(), 0);
    EXPECT_EQ(document.footerHeight(), 24);
    document.settings.showPageNumber = false;
    EXPECT_EQ(document.footerHeight(), 0);
}

TEST(PrintDocument, TablePaginationFillsTheBodyBelowHeaderAndFooter) {
    // A4 portrait, margins 15: 1009.13 high less header 93.5, footer 24 and
    // the table's header row 23 leaves 868.63, 45 rows; 694.3 wide holds
    // two 254-pixel blocks with their gap.
    const PrintDocument fixed = documentOf(1000);
    // The width passed on is the content width plus one 14-pixel gap, 680.31 + 14, because n
    // blocks need only n − 1 gaps between them.
    EXPECT_EQ(fixed.tablePagination(PrintPaper::a4()),
              PrintTablePagination(1000, 868.6338582677166, 19, 694.3149606299213, 254, 4));
    EXPECT_EQ(fixed.tablePagination(PrintPaper::a4()).rowsPerBlock, 45);
    EXPECT_EQ(fixed.tablePagination(PrintPaper::a4()).blocks, 2);
    // Times with milliseconds take 294-pixel blocks: still two side by side.
    EXPECT_EQ(documentOf(1000, false).tablePagination(PrintPaper::a4()).blocks, 2);
    PrintDocument landscape = documentOf(1000, false);
    landscape.settings.landscape = true;
    // Landscape widens the page to 1009.13, and 1023.13 / 294 gives three millisecond blocks.
    EXPECT_EQ(landscape.tablePagination(PrintPaper::a4()).blocks, 3);
    landscape.settings.showHeader = false;
    landscape.settings.showPageNumber = false;
    EXPECT_EQ(landscape.tablePagination(PrintPaper::a4()).rowsPerBlock, 34);  // (680.3 - 23) / 19
}

TEST(PrintDocument, PageCountIsChartPageAndTablePages) {
    struct Case {
        const char* name;
        std::size_t samples;
        bool chart, table, header, pageNumber, landscape;
        double scale;
        std::int64_t pages;
    };
    // Each table page holds rowsPerBlock × blocks rows, and a chart page adds one in front. For
    // 1000 rows at 45 × 2 = 90 a page, that is 12 table pages, or 13 with the chart. Without
    // header and footer it is 51 × 2 = 102 a page, so 10 pages, or 11 with the chart.
    const Case cases[] = {
        {"chart and one table page", 90, true, true, true, true, false, 1, 2},
        {"table fills one page exactly", 90, false, true, true, true, false, 1, 1},
        {"one row more starts a page", 91, false, true, true, true, false, 1, 2},
        {"chart only", 1000, true, false, true, true, false, 1, 1},
        {"neither part still prints one page", 1000, false, false, true, true, false, 1, 1},
        {"chart and 1000 rows in 90 a page", 1000, true, true, true, true, false, 1, 13},
        {"no header or footer: 2 blocks of 51 rows", 1000, true, true, false, false, false, 1, 11},
        {"landscape: 4 blocks of 28 rows", 1000, true, true, true, true, true, 1, 10},
        {"half scale: 4 blocks of 98 rows", 1000, true, true, true, true, false, 0.5, 4},
        {"one sample: no chart page, one table page", 1, true, true, true, true, false, 1, 1},
        {"one sample, table off", 1, true, false, true, true, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintDocument document = documentOf(c.samples);
        document.settings.includeChart = c.chart;
        document.settings.includeTable = c.table;
        document.settings.showHeader = c.header;
        document.settings.showPageNumber = c.pageNumber;
        document.settings.landscape = c.landscape;
        document.settings.scale = c.scale;
        // Landscape holds 28 × 4 = 112 rows a page, giving 9 + 1 pages; half scale holds 98 × 4 =
        // 392, giving 3 + 1. With neither part, or with only an unplottable chart, the count still
        // stays at one.
        EXPECT_EQ(document.pageCount(PrintPaper::a4()), c.pages);
    }
}

TEST(PrintDocument, OnlyAPlottableChartGivesAChartPage) {
    // Two samples are enough for a chart page; one is not, even with includeChart on.
    EXPECT_TRUE(documentOf(2).hasChartPage());
    EXPECT_FALSE(documentOf(1).hasChartPage());
    PrintDocument noChart = documentOf(2);
    noChart.settings.includeChart = false;
    EXPECT_FALSE(noChart.hasChartPage());
}

}}  // namespace ZVR_UNIT_ID
