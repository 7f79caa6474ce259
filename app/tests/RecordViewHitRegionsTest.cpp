/*
 * Tests RenderTest::recordViewHitRegions, which takes a null first argument, a window size and a
 * Content sample, and returns an ordered list of named rectangles. Each test builds content with
 * memoryContent or liveContent and changes fields such as selected, window, annotations or
 * overlay. It then checks the ids, their order and exact coordinates through the helpers ids,
 * withPrefix and find. The expected numbers are worked out for a 1120 by 740 window.
 */
#include "app/render/RecordViewHitRegions.h"

#include "app/paint/TextMarkLabel.h"
#include "app/tests/RecordViewSamples.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordView;
using namespace RecordViewSamples;

// The window size the first tests' coordinates are derived from; for example the toolbar and
// status bar both span the full 1120.
constexpr double W = 1120, H = 740;

// Keeps the regions' order, so tests compare sequence as well as membership.
std::vector<std::string> ids(const LayoutRegions& regions) {
    std::vector<std::string> out;
    for (const auto& r : regions) out.push_back(r.id);
    return out;
}

// The regions whose id starts with the prefix, the toolbar's mark buttons left out.
std::vector<LayoutRegion> withPrefix(const LayoutRegions& regions, std::string_view prefix) {
    std::vector<LayoutRegion> out;
    std::copy_if(regions.begin(), regions.end(), std::back_inserter(out), [&](const LayoutRegion& r) {
        // These two toolbar buttons share the "mark:" prefix with annotation handles; leaving them
        // out lets the mark tests see only the handles.
        return r.id.starts_with(prefix) && r.id != "mark:color" && r.id != "mark:width";
    });
    return out;
}

const LayoutRegion* find(const LayoutRegions& regions, std::string_view id) {
    const auto it = std::find_if(regions.begin(), regions.end(), [&](const auto& r) { return r.id == id; });
    // The pointer refers into the caller's vector and lives only as long as it does.
    return it == regions.end() ? nullptr : &*it;
}

TEST(RecordViewHitRegionsTest, FixedRegionsInOrderAtTheUsualSize) {
    const Content content = memoryContent({300, 120, 40});
    const LayoutRegions regions = RenderTest::recordViewHitRegions(nullptr, W, H, content);
    const auto names = ids(regions);
    // Guards the indexing below; three records give 19 toolbar entries (indices 0 to 18) plus the
    // 14 listed after, 33 in all.
    ASSERT_GE(names.size(), 30u);
    EXPECT_EQ(names[0], "toolbar");
    EXPECT_EQ(names[1], "rec:open");
    EXPECT_EQ(names[18], "rec:zoomReset");
    const std::vector<std::string> after{"list",   "chart",  "stats",   "table",   "plot",
                                         "axis:x", "axis:y", "group:0", "group:1", "group:2",
                                         "row:0",  "row:1",  "row:2",   "status"};
    // Everything past the toolbar must match exactly, so three records give exactly three group
    // and three row regions.
    EXPECT_EQ(std::vector(names.begin() + 19, names.end()), after);

    EXPECT_EQ(*find(regions, "toolbar"), (LayoutRegion{"toolbar", 0, 46, W, 46}));
    EXPECT_EQ(*find(regions, "mark:color"), (LayoutRegion{"mark:color", 456, 54, 52, 30}));
    // Chart at (292.8, 104, 815.2, 334.84): the plot 56 in, 78 narrower and 82 lower.
    const LayoutRegion& plot = *find(regions, "plot");
    // Plot from the chart box: x 292.8 + 56 = 348.8, y 104 + 56 = 160, w 815.2 - 78 = 737.2, h
    // 334.84 - 82 = 252.84.
    EXPECT_DOUBLE_EQ(plot.x, 348.8);
    EXPECT_DOUBLE_EQ(plot.y, 160);
    EXPECT_NEAR(plot.w, 737.2, 1e-9);
    EXPECT_NEAR(plot.h, 252.84, 1e-9);
    // The x axis is a 24-high strip directly under the plot; the y axis is a 52-wide strip to its
    // left.
    EXPECT_EQ(*find(regions, "axis:x"), (LayoutRegion{"axis:x", plot.x, plot.y + plot.h, plot.w, 24}));
    EXPECT_EQ(*find(regions, "axis:y"), (LayoutRegion{"axis:y", plot.x - 52, plot.y, 52, plot.h}));
    // Table at y 450.84: rows from 58 below its top, 22 high; at most three are listed.
    const LayoutRegion& row2 = *find(regions, "row:2");
    // Row 2 top = 450.84 + 58 + 2 × 22 = 552.84.
    EXPECT_NEAR(row2.y, 450.84 + 58 + 44, 1e-9);
    EXPECT_EQ(row2.h, 22);
    EXPECT_EQ(*find(regions, "status"), (LayoutRegion{"status", 0, H - 26, W, 26}));
}

TEST(RecordViewHitRegionsTest, ScrolledRowsAndTheLastRecord) {
    Content content = memoryContent({5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    content.selected = 9;
    content.listTop = 8;
    // With ten records, listTop 8 leaves only groups 8 and 9, and tableTop 12 leaves rows 12 and
    // 13, so lists stop at their end instead of filling three slots.
    content.tableTop = 12;
    const auto regions = RenderTest::recordViewHitRegions(nullptr, W, H, content);
    EXPECT_EQ(ids(withPrefix(regions, "group:")), (std::vector<std::string>{"group:8", "group:9"}));
    EXPECT_EQ(ids(withPrefix(regions, "row:")), (std::vector<std::string>{"row:12", "row:13"}));
    // A top far past the end yields no rows at all.
    content.tableTop = 1'000'000;
    EXPECT_TRUE(withPrefix(RenderTest::recordViewHitRegions(nullptr, W, H, content), "row:").empty());
    // Without a selected record there are no rows.
    content.selected = -1;
    EXPECT_TRUE(withPrefix(RenderTest::recordViewHitRegions(nullptr, W, H, content), "row:").empty());
}

TEST(RecordViewHitRegionsTest, SamplePointsOnlyInsideTheWindow) {
    Content content = memoryContent({101});
    content.cursor = 50;
    // Cursor and hover on the same sample give two equal zero-width points; index 50 of 0..100
    // lands mid-plot at 348.8 + 368.6 = 717.4.
    content.hoverIndex = 50;
    auto points = withPrefix(RenderTest::recordViewHitRegions(nullptr, W, H, content), "point:");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], points[1]);
    EXPECT_NEAR(points[0].x, 348.8 + 737.2 / 2, 1e-9);
    EXPECT_EQ(points[0].w, 0);

    // The window 0.6..1 maps sample 100 to the plot's right edge, 1086, and drops the cursor point
    // at 50.
    content.window = {0.6, 1};  // sample 50 lies left of the window
    content.hoverIndex = 100;
    points = withPrefix(RenderTest::recordViewHitRegions(nullptr, W, H, content), "point:");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].id, "point:100");
    EXPECT_NEAR(points[0].x, 348.8 + 737.2, 1e-9);

    content.hoverIndex = 101;  // past the last record
    content.cursor = -1;
    EXPECT_TRUE(withPrefix(RenderTest::recordViewHitRegions(nullptr, W, H, content), "point:").empty());
    // Clearing the sample's value removes its hover point even at a valid index.
    content.items[0].dataset.records.edit()[100].value.reset();  // no level, no point
    content.hoverIndex = 100;
    EXPECT_TRUE(withPrefix(RenderTest::recordViewHitRegions(nullptr, W, H, content), "point:").empty());
}

TEST(RecordViewHitRegionsTest, MarkHandlesAndTextBox) {
    Content content = memoryContent({101});
    // With values 40..80 and indices 0..100, the line (0,40)-(100,80) runs from the plot's
    // bottom-left to its top-right corner.
    content.valueOverride = ValueRange{40, 80};
    const ChartAnnotation text("text", ChartAnnotation::Kind::text, 50, 60, 50, 60, 0x1E8C3C, 14, "Pile");
    content.items[0].dataset.annotations = {
        ChartAnnotation("line", ChartAnnotation::Kind::line, 0, 40, 100, 80, 0xC81E1E, 2),
        ChartAnnotation("box", ChartAnnotation::Kind::box, 10, 50, 20, 60, 0x1E64C8, 2),
        text,
    };
    const auto regions = RenderTest::recordViewHitRegions(nullptr, W, H, content);
    const auto marks = withPrefix(regions, "mark:");
    // The line gets two end handles, the box four, and the text mark an anchor, a box and a resize
    // handle.
    EXPECT_EQ(ids(marks), (std::vector<std::string>{"mark:line:0", "mark:line:1", "mark:box:0", "mark:box:1",
                                                    "mark:box:2", "mark:box:3", "mark:text:anchor",
                                                    "mark:text:box", "mark:text:resize"}));
    // The line spans the plot corner to corner.
    EXPECT_EQ(marks[0], (LayoutRegion{"mark:line:0", 348.8, 160 + 252.84, 0, 0}));
    EXPECT_NEAR(marks[1].x, 348.8 + 737.2, 1e-9);
    EXPECT_NEAR(marks[1].y, 160, 1e-9);
    const auto size = textMarkSize(text);
    const LayoutRegion& anchor = marks[6];
    // Value 60 is midway in 40..80, so the anchor y is 160 + 126.42 = 286.42.
    EXPECT_NEAR(anchor.y, 160 + 252.84 / 2, 1e-9);
    // The text box is centred horizontally on the anchor and sits directly above it, sized by
    // textMarkSize.
    EXPECT_EQ(marks[7], (LayoutRegion{"mark:text:box", anchor.x - size.width / 2, anchor.y - size.height,
                                      size.width, size.height}));
    EXPECT_EQ(marks[8].h, 0);

    content.valueOverride = ValueRange{50, 50};  // an axis without span places no mark
    EXPECT_TRUE(withPrefix(RenderTest::recordViewHitRegions(nullptr, W, H, content), "mark:").empty());
}

TEST(RecordViewHitRegionsTest, ColourPopupAndDialogComeLast) {
    Content content = liveContent({30, 20});
    content.colorPanelOpen = true;
    // The colour panel's regions come just before status; the dialog and its buttons follow it at
    // the very end.
    content.overlay = Overlay::confirmClose();
    const auto regions = RenderTest::recordViewHitRegions(nullptr, W, H, content);
    const auto names = ids(regions);
    const std::vector<std::string> tail{"colorpanel", "colorpanel:sv", "colorpanel:hue", "colorpanel:preview",
                                        "status",     "dialog",        "ov:confirm",     "ov:ok"};
    ASSERT_GE(names.size(), tail.size());
    EXPECT_EQ(std::vector(names.end() - static_cast<std::ptrdiff_t>(tail.size()), names.end()), tail);
    // The panel's x matches the mark:color button's 456 from the first test, and 90 lies 6 below
    // that button's bottom of 84.
    EXPECT_EQ(*find(regions, "colorpanel"), (LayoutRegion{"colorpanel", 456, 90, 236, 214}));
    EXPECT_EQ(*find(regions, "colorpanel:hue"), (LayoutRegion{"colorpanel:hue", 636, 100, 18, 130}));
    // Centred dialog: (1120 - 480) / 2 = 320 and (740 - 210) / 2 = 265.
    EXPECT_EQ(*find(regions, "dialog"), (LayoutRegion{"dialog", 320, 265, 480, 210}));
    // OK sits 16 in from the dialog's right edge (800 - 784) and 18 above its bottom (475 - 457).
    EXPECT_EQ(*find(regions, "ov:ok"), (LayoutRegion{"ov:ok", 680, 423, 104, 34}));
    // A narrow window pulls the popup left of its button.
    EXPECT_EQ(find(RenderTest::recordViewHitRegions(nullptr, 600, H, content), "colorpanel")->x, 600 - 244);
}

}}  // namespace ZVR_UNIT_ID
