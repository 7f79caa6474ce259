/*
 * Checks the record view's row geometry: which table rows and group rows appear for a scroll
 * position, where they sit, and where the table's scroll thumb lies. Each test builds a Content
 * from the sample helpers and sets tableTop or listTop. It then compares tableRowRects,
 * groupRowRects, tableThumbRect, maxTableTop and the visible row counts against numbers worked out
 * for a fixed window size. The ids helper also checks that every region's id ends with its row
 * index, and hitTest confirms that rows and thumb answer presses where they are drawn.
 */
#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewRows.h"
#include "app/tests/RecordViewSamples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;
using RecordView::Content;

// The extreme int64 values check that scroll positions far out of range give the same result as
// nearby ones: the first rows far below, no rows far above.
constexpr std::int64_t farBelow = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t farAbove = std::numeric_limits<std::int64_t>::max();

// Returns the region ids in order and checks, for each row, that the text after the first colon
// equals the row's index, so "row:24" must carry index 24.
std::vector<std::string> ids(const std::vector<RecordView::IndexedRegion>& rows) {
    std::vector<std::string> result;
    for (const auto& row : rows) {
        result.push_back(row.region.id);
        EXPECT_EQ(row.region.id.substr(row.region.id.find(':') + 1), std::to_string(row.index));
    }
    return result;
}

// 120 records in a 1120 × 740 window: 8 rows visible, so the table top runs
// from 0 to 112; the thumb is 24 high on a track of 187.16 from y 510.84.
TEST(RecordViewRows, TableRowsAndThumbForScrolledPositions) {
    // One scroll position and what it should show: the table top, the first record index, how many
    // rows appear and the thumb's top.
    struct Case {
        std::int64_t tableTop;
        std::int64_t first;  // -1: no rows
        std::size_t count;
        double thumbY;
    };
    // The thumb travels 187.16 − 24 = 163.16 over tableTop 0 to 112, so tableTop 56 puts it at
    // 510.84 + 56 × 163.16 / 112 = 592.42. Positions below 0 show the first rows with the thumb at
    // the top. Positions past 112 still list records from tableTop, 115 giving the last 5, but the
    // thumb stays at 674. From 120 on no rows are left.
    const Case cases[] = {
        {0, 0, 8, 510.84},           {-3, 0, 8, 510.84},        {farBelow, 0, 8, 510.84},
        {56, 56, 8, 592.42},         {111, 111, 8, 510.84 + 111 * 163.16 / 112},      {112, 112, 8, 674},  // the last record at the bottom
        {115, 115, 5, 674},          {119, 119, 1, 674},        {120, -1, 0, 674},
        {farAbove, -1, 0, 674},
    };
    Content content = memoryContent({120});
    EXPECT_EQ(RecordView::maxTableTop(1120, 740, content), 112);
    EXPECT_EQ(RecordView::visibleTableRowCount(1120, 740), 8);
    for (const Case& c : cases) {
        content.tableTop = c.tableTop;
        const auto rows = RecordView::tableRowRects(1120, 740, content);
        ASSERT_EQ(rows.size(), c.count) << c.tableTop;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // first is -1 only where count is 0, so the loop never runs with that value.
            EXPECT_EQ(rows[k].index, static_cast<std::size_t>(c.first) + k);
            // Rows stay in fixed slots 22 pixels apart whatever the scroll position; only the
            // record index in each slot changes.
            EXPECT_NEAR(rows[k].region.y, 508.84 + 22.0 * static_cast<double>(k), 1e-9);
            EXPECT_NEAR(rows[k].region.x, 550.36, 1e-9);
            EXPECT_NEAR(rows[k].region.w, 536.64, 1e-9);
            EXPECT_EQ(rows[k].region.h, 22);
        }
        // Called only for the id checks inside it; the list it returns is not needed here.
        ids(rows);
        const auto thumb = RecordView::tableThumbRect(1120, 740, content);
        ASSERT_TRUE(thumb);
        EXPECT_NEAR(thumb->y, c.thumbY, 1e-6) << c.tableTop;
        // A thumb in proportion, 8/120 of 187.16, would be about 12.5 high, so the 24 checked here
        // is the floor the next test names.
        EXPECT_EQ(thumb->h, 24);
    }
}

TEST(RecordViewRows, FewRecordsHaveNoThumbAndNoScrolling) {
    // Up to 8 records fit in the 8 visible rows, so nothing scrolls: no thumb, a largest tableTop
    // of 0 and one row per record. 9 records are the first count that needs a thumb.
    for (std::size_t records : {0u, 1u, 7u, 8u}) {
        Content content = memoryContent({records});
        EXPECT_EQ(RecordView::tableThumbRect(1120, 740, content), std::nullopt) << records;
        EXPECT_EQ(RecordView::maxTableTop(1120, 740, content), 0) << records;
        EXPECT_EQ(RecordView::tableRowRects(1120, 740, content).size(), records);
        // Neither thumb nor track answers without a thumb.
        EXPECT_EQ(RecordView::hitTest(1098, 520, 1120, 740, content), std::nullopt);
        EXPECT_EQ(RecordView::hitTest(1098, 650, 1120, 740, content), std::nullopt);
    }
    Content nineRecords = memoryContent({9});
    EXPECT_TRUE(RecordView::tableThumbRect(1120, 740, nineRecords));

    Content nothingSelected = memoryContent({120});
    // memoryContent({120}) holds one group, so index 1 points past it; with no group selected
    // there are no rows, no thumb and nothing to scroll.
    nothingSelected.selected = 1;
    EXPECT_TRUE(RecordView::tableRowRects(1120, 740, nothingSelected).empty());
    EXPECT_EQ(RecordView::tableThumbRect(1120, 740, nothingSelected), std::nullopt);
    EXPECT_EQ(RecordView::maxTableTop(1120, 740, nothingSelected), 0);
}

TEST(RecordViewRows, ThumbIsNeverShorterThan24) {
    // 30 records at the minimum size: 6 rows on a track of 136, a thumb of 27.2.
    Content content = liveContent({30});
    // 24 is 30 − 6, the largest tableTop, so the thumb sits at the bottom of its track and the
    // last six records show; its height matches 6/30 of 136.
    content.tableTop = 24;
    EXPECT_EQ(RecordView::visibleTableRowCount(860, 560), 6);
    const auto thumb = RecordView::tableThumbRect(860, 560, content);
    ASSERT_TRUE(thumb);
    EXPECT_NEAR(thumb->x, 833, 1e-9);
    EXPECT_NEAR(thumb->y, 490.8, 1e-9);
    EXPECT_NEAR(thumb->h, 27.2, 1e-9);
    EXPECT_EQ(ids(RecordView::tableRowRects(860, 560, content)),
              (std::vector<std::string>{"row:24", "row:25", "row:26", "row:27", "row:28", "row:29"}));
}

// A 1120 × 760 list fits 8 rows of 70 pixels, or 6 of 88 for a file.
TEST(RecordViewRows, GroupRowsForScrolledPositions) {
    struct Case {
        std::size_t items;
        std::int64_t listTop;
        std::vector<std::string> ids;
    };
    // A negative listTop shows from the first group and a listTop past the last gives nothing. Yet
    // listTop is not pulled back to fill the list: 9 of 10 shows one row.
    const Case cases[] = {
        {3, 0, {"group:0", "group:1", "group:2"}},
        {3, 2, {"group:2"}},
        {3, 3, {}},
        {3, -2, {"group:0", "group:1", "group:2"}},
        {3, farAbove, {}},
        {3, farBelow, {"group:0", "group:1", "group:2"}},
        {10, 0, {"group:0", "group:1", "group:2", "group:3", "group:4", "group:5", "group:6", "group:7"}},
        {10, 2, {"group:2", "group:3", "group:4", "group:5", "group:6", "group:7", "group:8", "group:9"}},
        {10, 9, {"group:9"}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        // Each case lists c.items groups of 4 samples; only the group count matters for the rows.
        Content content = memoryContent(std::vector<std::size_t>(c.items, 4));
        content.listTop = c.listTop;
        // The visible count stays 8 however many groups exist, so 3 groups still leave 8 slots.
        EXPECT_EQ(RecordView::visibleGroupRowCount(1120, 760, content), 8);
        const auto rows = RecordView::groupRowRects(1120, 760, content);
        EXPECT_EQ(ids(rows), c.ids) << c.items << " items from " << c.listTop;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // Slots start at y 140 and repeat every 70 pixels with rows 62 high, leaving 8 pixels
            // between neighbours.
            EXPECT_EQ(rows[k].region.y, 140 + 70.0 * static_cast<double>(k));
            EXPECT_EQ(rows[k].region.h, 62);
        }
    }
}

TEST(RecordViewRows, ListTopScrollsTheGroupRows) {
    Content content = memoryContent(std::vector<std::size_t>(10, 4));
    content.listTop = 2;
    const auto rows = RecordView::groupRowRects(1120, 760, content);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].region.id, "group:2");
    EXPECT_EQ(rows[0].region.y, 140);
    EXPECT_EQ(rows[7].region.id, "group:9");
    EXPECT_EQ(rows[7].region.y, 630);
    // Row 0 spans y 140 to 202 and row 7 spans y 630 to 692, so these points hit the rows now
    // showing groups 2 and 9.
    EXPECT_EQ(RecordView::hitTest(20, 150, 1120, 760, content), "group:2");
    EXPECT_EQ(RecordView::hitTest(20, 640, 1120, 760, content), "group:9");
}

TEST(RecordViewRows, FileRowsCountWithTheirOwnHeight) {
    Content file = fileContent(5, SignedJSON::Verification::valid);
    // A file row is 80 high, so the same 760-pixel list fits 6 instead of 8; the single file still
    // gives one row.
    EXPECT_EQ(RecordView::visibleGroupRowCount(1120, 760, file), 6);
    const auto rows = RecordView::groupRowRects(1120, 760, file);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].region.h, 80);
    // A list too low for one row still counts one; the table's band is never
    // lower than 200, room for 6 rows.
    EXPECT_EQ(RecordView::visibleGroupRowCount(1120, 200, file), 1);
    EXPECT_EQ(RecordView::visibleTableRowCount(1120, 200), 6);
}

}}  // namespace ZVR_UNIT_ID
