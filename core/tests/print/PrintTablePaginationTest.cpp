/*
 * Checks how a table is split into pages, each page into side-by-side blocks, and each block into
 * rows. The constructor takes the row count, the available height and row height, the available
 * width and block width, and a block limit. It keeps whole rows and whole blocks, never fewer than
 * one of either. pageCount, rowRange and usedBlocks then follow from rowsPerBlock × blocks rows a
 * page, and ranges past the table's end are empty at the row count. The last test replays the
 * report's layout arithmetic on real papers.
 */
#include "core/print/PrintTablePagination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/print/PrintSettings.h"

namespace { namespace ZVR_UNIT_ID {

using Range = PrintTablePagination::RowRange;

// What the printed report passes: row height 19, at most 4 blocks.
PrintTablePagination withRowsAndBlocks(std::int64_t count, std::int64_t rowsPerBlock, std::int64_t blocks) {
    // Height and width are exact multiples of 19 and 254, so the division gives exactly
    // rowsPerBlock rows and blocks blocks, with blocks capped at 4.
    return PrintTablePagination(count, rowsPerBlock * 19.0, 19, blocks * 254.0, 254, 4);
}

TEST(PrintTablePagination, CreationTakesWholeRowsAndBlocks) {
    struct Case {
        const char* name;
        std::int64_t count;
        double height, rowHeight, width, blockWidth;
        std::int64_t maxBlocks;
        std::int64_t rowsPerBlock, blocks;
    };
    constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // Rows per block are the whole rows in the height, 868.6 / 19 = 45.7 → 45; blocks are the
    // whole blocks in the width, 694.3 / 254 = 2.7 → 2. A row or block width below 1 is taken as
    // 1, so 10 / 1 gives 10 rows and 3 / 1 gives 3 blocks. The block count is capped by maxBlocks,
    // and any result below one, including one from NaN, becomes one.
    const Case cases[] = {
        {"report sizes", 100, 868.6, 19, 694.3, 254, 4, 45, 2},
        {"height below one row", 5, 18.9, 19, 254, 254, 4, 1, 1},
        {"no height at all", 5, -40, 19, 254, 254, 4, 1, 1},
        {"exactly two rows", 5, 38, 19, 254, 254, 4, 2, 1},
        {"row height below 1 counts as 1", 5, 10, 0.25, 254, 254, 4, 10, 1},
        {"row height 0", 5, 10, 0, 254, 254, 4, 10, 1},
        {"four blocks fit", 5, 19, 19, 1100, 254, 4, 1, 4},
        {"three blocks fit", 5, 19, 19, 1000, 254, 4, 1, 3},
        {"width below one block", 5, 19, 19, 200, 254, 4, 1, 1},
        {"more would fit than allowed", 5, 19, 19, 5000, 254, 4, 1, 4},
        {"block width below 1 counts as 1", 5, 19, 19, 3, 0.5, 4, 1, 3},
        {"no blocks allowed still gives one", 5, 19, 19, 1100, 254, 0, 1, 1},
        {"negative count", -3, 19, 19, 254, 254, 4, 1, 1},
        {"height not a number", 5, nan, 19, 254, 254, 4, 1, 1},
        {"width not a number", 5, 19, 19, nan, 254, 4, 1, 1},
        {"endless width", 5, 19, 19, inf, 254, 4, 1, 4},
        {"endless row height", 5, 100, inf, 254, 254, 4, 1, 1},
    };
    for (const Case& c : cases) {
        const PrintTablePagination p(c.count, c.height, c.rowHeight, c.width, c.blockWidth, c.maxBlocks);
        // A negative count is kept as zero rows.
        EXPECT_EQ(p.count, std::max<std::int64_t>(c.count, 0)) << c.name;
        EXPECT_EQ(p.rowsPerBlock, c.rowsPerBlock) << c.name;
        EXPECT_EQ(p.blocks, c.blocks) << c.name;
        EXPECT_EQ(p.rowsPerPage(), c.rowsPerBlock * c.blocks) << c.name;
    }
}

TEST(PrintTablePagination, EmptyTableHasNoPagesAndNoRows) {
    // Even with room for 160 rows a page, no rows means no pages and an empty {0, 0} range for
    // every block.
    const PrintTablePagination p = withRowsAndBlocks(0, 40, 4);
    EXPECT_EQ(p.pageCount(), 0);
    for (std::int64_t page = 0; page < 3; ++page) {
        for (std::int64_t block = 0; block < 4; ++block) EXPECT_EQ(p.rowRange(page, block), (Range{0, 0}));
        EXPECT_EQ(p.usedBlocks(page), 0);
    }
}

TEST(PrintTablePagination, BlocksFillTopToBottomThenLeftToRight) {
    // At forty rows a block, block 0 holds rows 0..40, block 1 holds 40..80, block 2 holds the
    // last 20, and block 3 stays empty.
    const PrintTablePagination p = withRowsAndBlocks(100, 40, 4);
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_EQ(p.rowRange(0, 0), (Range{0, 40}));
    EXPECT_EQ(p.rowRange(0, 1), (Range{40, 80}));
    EXPECT_EQ(p.rowRange(0, 2), (Range{80, 100}));
    EXPECT_TRUE(p.rowRange(0, 3).empty());
    EXPECT_EQ(p.usedBlocks(0), 3);
    // Blocks past the end are empty ranges at the row count, not {0, 0}.
    for (std::int64_t block = 0; block < 4; ++block) EXPECT_EQ(p.rowRange(1, block), (Range{100, 100}));
    EXPECT_EQ(p.usedBlocks(1), 0);

    // A page holds 4 × 40 = 160 rows, so the 161st row starts a second page on its own.
    const PrintTablePagination oneOver = withRowsAndBlocks(161, 40, 4);
    EXPECT_EQ(oneOver.pageCount(), 2);
    EXPECT_EQ(oneOver.rowRange(0, 3), (Range{120, 160}));
    EXPECT_EQ(oneOver.rowRange(1, 0), (Range{160, 161}));
    EXPECT_EQ(oneOver.rowRange(1, 1), (Range{161, 161}));
    EXPECT_EQ(oneOver.usedBlocks(0), 4);
    EXPECT_EQ(oneOver.usedBlocks(1), 1);
}

// Every row lands in exactly one block, in order, and used blocks are the
// non-empty ones, for many shapes of table.
TEST(PrintTablePagination, RangesTileTheWholeTable) {
    for (std::int64_t count : {1, 2, 39, 40, 41, 159, 160, 161, 1000})
        for (std::int64_t rows : {1, 3, 40})
            for (std::int64_t blocks : {1, 2, 4}) {
                const PrintTablePagination p = withRowsAndBlocks(count, rows, blocks);
                const std::int64_t pages = p.pageCount();
                // Pages are the rows divided by the rows a page, rounded up.
                EXPECT_EQ(pages, static_cast<std::int64_t>(std::ceil(double(count) / double(rows * blocks))));
                std::int64_t next = 0;
                // Walks one page past the last so it can check that this page is entirely empty.
                for (std::int64_t page = 0; page <= pages; ++page) {
                    std::int64_t used = 0;
                    for (std::int64_t block = 0; block < blocks; ++block) {
                        const Range range = p.rowRange(page, block);
                        if (range.empty()) continue;
                        // Empty blocks may only follow used ones, never sit between them.
                        EXPECT_EQ(block, used) << "used blocks come first";
                        ++used;
                        EXPECT_EQ(range.start, next);
                        EXPECT_LE(range.size(), rows);
                        next = range.end;
                    }
                    EXPECT_EQ(p.usedBlocks(page), used);
                    // Every page up to the last uses at least one block, and only the page after
                    // it uses none.
                    EXPECT_EQ(used == 0, page == pages) << count << " rows, page " << page;
                }
                // Consecutive ranges leave no gap and no overlap, and together they end at the
                // last row.
                EXPECT_EQ(next, count) << count << " rows by " << rows << " × " << blocks;
            }
}

TEST(PrintTablePagination, FarPagesAreEmptyWithoutOverflow) {
    constexpr auto far = std::numeric_limits<std::int64_t>::max();
    // Uses the largest height, a 1e300 width and the largest block limit. One page must hold all
    // ten rows, and the largest page and block indices must still give an empty range at the end
    // instead of overflowing.
    const PrintTablePagination huge(10, std::numeric_limits<double>::max(), 19, 1e300, 254, far);
    EXPECT_EQ(huge.pageCount(), 1);
    EXPECT_EQ(huge.rowRange(0, 0), (Range{0, 10}));
    EXPECT_EQ(huge.rowRange(far, far), (Range{10, 10}));
    EXPECT_EQ(huge.usedBlocks(far), 0);
    const PrintTablePagination small = withRowsAndBlocks(1000, 1, 1);
    // With one row a page, huge page or block indices must also land at the end instead of
    // wrapping.
    EXPECT_EQ(small.rowRange(far / 2, 0), (Range{1000, 1000}));
    EXPECT_EQ(small.rowRange(3, far), (Range{1000, 1000}));
}

TEST(PrintTablePaginationDeathTest, NegativePageOrBlockIsAProgrammingError) {
    const PrintTablePagination p = withRowsAndBlocks(10, 4, 2);
    // A negative block aborts through the same check as a negative page, with a message naming a
    // negative page.
    EXPECT_DEATH(p.rowRange(-1, 0), "negative page");
    EXPECT_DEATH(p.rowRange(0, -1), "negative page");
}

// The report's table on real papers: the page box of the print document
// (the paper turned to the orientation, margins off, 96 / 25.4 pixels per
// millimetre divided by the scale, at least 40), less the header (29 +
// 17.5 per started row of three meta rows + 12), the footer (24) and the
// table's header row (23); blocks 240 wide (280 with millisecond times)
// with 14-pixel gaps.
struct Paper {
    const char* name;
    double widthMM, heightMM;
};
constexpr Paper a4{"A4", 210, 297}, a4Landscape{"A4 landscape", 297, 210}, letter{"Letter", 215.9, 279.4},
    a5{"A5", 148, 210}, a3{"A3", 297, 420}, stamp{"10 mm", 10, 10};

// Replays the report's layout arithmetic, so cases can vary the paper, settings and meta rows
// without building a document.
PrintTablePagination reportTable(const Paper& paper, const PrintSettings& s, int metaRows, bool fixedInterval,
                                 std::int64_t rows) {
    double pageWidth = paper.widthMM, pageHeight = paper.heightMM;
    // The sheet is turned when its own orientation differs from the chosen one, so a portrait
    // report on landscape paper is laid out on 210 × 297.
    if ((pageWidth > pageHeight) != s.landscape) std::swap(pageWidth, pageHeight);
    // The scale is floored at 0.1 before it divides the size, so 0.05 is laid out as 0.1.
    const double scale = std::max(s.scale, 0.1);
    const double contentWidth = std::max(40.0, (pageWidth - s.marginLeft - s.marginRight) * 96 / 25.4 / scale);
    const double contentHeight = std::max(40.0, (pageHeight - s.marginTop - s.marginBottom) * 96 / 25.4 / scale);
    const double header = s.showHeader ? 29 + std::ceil(metaRows / 3.0) * 17.5 + 12 : 0;
    const double footer = s.showPageNumber ? 24 : 0;
    // Adding one 14-pixel gap to the width and to each block lets a plain division count blocks. n
    // blocks of 240 with n − 1 gaps fit when n × 254 ≤ width + 14; millisecond blocks use 280 and
    // 294.
    return PrintTablePagination(rows, contentHeight - header - footer - 23, 19, contentWidth + 14,
                                fixedInterval ? 254 : 294, 4);
}

// All four margins take the one given value.
PrintSettings settings(bool landscape, double scale, double margin = 15, bool header = true, bool footer = true) {
    PrintSettings s;
    s.landscape = landscape;
    s.scale = scale;
    s.marginTop = s.marginLeft = s.marginBottom = s.marginRight = margin;
    s.showHeader = header;
    s.showPageNumber = footer;
    return s;
}

TEST(PrintTablePagination, ReportTablesOnRealPapers) {
    struct Case {
        const char* why;
        Paper paper;
        PrintSettings settings;
        int metaRows;
        bool fixedInterval;
        std::int64_t rows;
        std::int64_t rowsPerBlock, blocks, pages, lastPageBlocks;
    };
    const Case cases[] = {
        // 680.31 × 1009.13; 1009.13 − 93.5 − 24 − 23 = 868.63 → 45 rows; 694.31 / 254 → 2.
        {"A4 portrait", a4, settings(false, 1), 8, true, 1000, 45, 2, 12, 1},
        // 1009.13 × 680.31; 539.81 → 28 rows; 1023.13 / 254 → 4; 1000 − 8 × 112 = 104 rows.
        {"A4 landscape", a4, settings(true, 1), 8, true, 1000, 28, 4, 9, 4},
        // The millisecond column: 1023.13 / 294 → 3.
        {"A4 landscape, live log", a4, settings(true, 1), 8, false, 1000, 28, 3, 12, 3},
        // A portrait report on landscape paper is laid out on the turned sheet.
        {"landscape paper, portrait report", a4Landscape, settings(false, 1), 8, true, 91, 45, 2, 2, 1},
        // 702.61 × 942.61; 7 meta rows head like 8: 802.11 → 42 rows; 716.61 / 254 → 2.
        {"Letter, one page full", letter, settings(false, 1), 7, true, 84, 42, 2, 1, 2},
        {"Letter, one row over", letter, settings(false, 1), 7, true, 85, 42, 2, 2, 1},
        // 1360.63 × 2018.27: 1877.77 → 98 rows; 5 blocks would fit, 4 allowed.
        {"A4 at 50 %", a4, settings(false, 0.5), 8, true, 10000, 98, 4, 26, 3},
        // 453.54 × 672.76: 532.26 → 28 rows (532 is 28 × 19); 467.54 / 254 → 1.
        {"A4 at 150 %", a4, settings(false, 1.5), 8, true, 29, 28, 1, 2, 1},
        // Laid out as 0.1: 6803.15 × 10091.34; 9950.83 → 523 rows.
        {"scale below the floor", a4, settings(false, 0.05), 8, true, 2093, 523, 4, 2, 1},
        // 483.78 × 718.11 without header and footer: 695.11 → 36 rows; 497.78 / 294 → 1.
        {"A5, bare pages", a5, settings(false, 1, 10, false, false), 6, false, 500, 36, 1, 14, 1},
        // 1864.57 × 1295.12 at 75 %: 1154.62 → 60 rows; 1878.57 / 294 → 6, 4 allowed.
        {"A3 landscape at 75 %", a3, [] { auto s = settings(true, 0.75); s.marginTop = s.marginBottom = 20;
                                           s.marginLeft = s.marginRight = 25; return s; }(),
         8, false, 3600, 60, 4, 15, 4},
        // 415.75 × 744.57: 604.07 → 31 rows; 429.75 / 254 → 1.
        {"widest margins", a4, settings(false, 1, 50), 8, true, 3, 31, 1, 1, 1},
        // The 40 × 40 floor leaves no room below the header: one row a page.
        {"tiny paper", stamp, settings(false, 1, 3), 8, true, 5, 1, 1, 5, 1},
    };
    // For each case the last page must hold lastPageBlocks blocks, its last block must end at the
    // final row, and the page after it must be empty.
    for (const Case& c : cases) {
        const PrintTablePagination p = reportTable(c.paper, c.settings, c.metaRows, c.fixedInterval, c.rows);
        EXPECT_EQ(p.rowsPerBlock, c.rowsPerBlock) << c.why;
        EXPECT_EQ(p.blocks, c.blocks) << c.why;
        EXPECT_EQ(p.pageCount(), c.pages) << c.why;
        // Two examples: A4 portrait fills 11 pages with 990 rows and leaves 10 rows in one block
        // on the twelfth. At 50 % the last page holds 10000 − 25 × 392 = 200 rows, spread over
        // blocks of 98, 98 and 4.
        EXPECT_EQ(p.usedBlocks(c.pages - 1), c.lastPageBlocks) << c.why;
        EXPECT_EQ(p.rowRange(c.pages - 1, c.lastPageBlocks - 1).end, c.rows) << c.why;
        EXPECT_EQ(p.usedBlocks(c.pages), 0) << c.why;
    }
}

}}  // namespace ZVR_UNIT_ID
