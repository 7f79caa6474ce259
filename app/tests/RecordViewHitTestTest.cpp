/*
 * Checks RecordView::hitTest on a 1120 by 740 window: the region id at hand-computed points, that
 * every region takes its left and top edges but not its right and bottom ones, and how disabled
 * buttons, a dialog and the open colour popup change the answer. The edge test builds its
 * rectangles from the view's own layout helpers, so it follows layout changes. The point tables
 * hold only at this size.
 */
#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewRows.h"
#include "app/record/RecordViewToolbar.h"
#include "app/record/RecordWindowCommands.h"
#include "app/tests/RecordViewSamples.h"

#include <gtest/gtest.h>

#include <cmath>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;
using RecordView::Content;
using RecordView::Overlay;

// Every point below is worked out for exactly this window size.
constexpr double W = 1120;
constexpr double H = 740;

// An empty answer becomes "none", so a miss compares and prints as a plain string.
std::string hit(double x, double y, const Content& content) { return RecordView::hitTest(x, y, W, H, content).value_or("none"); }

struct Point {
    double x;
    double y;
    const char* id;
};

// At this size rec:open spans x 12 to 48, group rows are 62 high on a 70 pitch from y 140, and
// table rows are 22 high from y 508.84. So y 535 is row 1, and y 690 lies past row 7, which ends
// at 684.84. The thumb covers y 510.84 to 534.84 from x 1093.
TEST(RecordViewHitTest, PointsOfAnOrdinaryView) {
    Content content = memoryContent({120, 40});
    const Point points[] = {
        {12, 54, "rec:open"},          {47.9, 83.9, "rec:open"},     {48, 60, "none"},  // the gap after it
        {20, 84, "none"},              {54, 54, "rec:save"},         {460, 60, "mark:color"},
        {1100, 20, "win:close"},       {1000, 20, "win:min"},        {500, 20, "none"},  // title bar
        {1119, 20, "none"},            {16, 140, "group:0"},         {15.9, 140, "none"},
        {20, 205, "none"},             {20, 212, "group:1"},         {20, 300, "none"},  // no third item
        {560, 512, "row:0"},           {560, 520, "row:0"},          {560, 535, "row:1"},
        {560, 670, "row:7"},           {560, 690, "none"},           {1090, 520, "none"},  // between row and track
        {1093, 510.85, "scroll:thumb"}, {1100, 534, "scroll:thumb"}, {1100, 535, "scroll:track"},
        {1100, 697, "scroll:track"},   {1100, 698, "none"},          {348.8, 160, "chart"},
        {700, 300, "chart"},           {300, 200, "axis:y"},         {400, 420, "none"},  // time axis, not zoomed
        {400, 120, "none"},            {300, 500, "none"},           {500, 730, "none"},  // title row, stats, status
    };
    for (const Point& p : points) EXPECT_EQ(hit(p.x, p.y, content), p.id) << p.x << ", " << p.y;
}

// Every region the hit test answers takes its left and top edges and not its
// right and bottom edges.
TEST(RecordViewHitTest, RegionsIncludeTheirLeftAndTopEdgesOnly) {
    // Every toolbar button must be enabled here, since a disabled one answers "none" and would
    // fail its corner checks; the narrowed window also lets the time axis answer.
    Content content = memoryContent({120, 40, 3});
    content.window = TimeWindow(0.2, 0.7);
    content.history = RecordViewSamples::historyThatCan(true, true);
    content.selectedMark = "line";
    LayoutRegions regions = RecordView::captionButtons(W);
    for (const auto& button : RecordView::toolbarLayout().buttons)
        regions.push_back({button.item.id, button.rect.x, button.rect.y, button.rect.w, button.rect.h});
    for (const auto& row : RecordView::groupRowRects(W, H, content)) regions.push_back(row.region);
    for (const auto& row : RecordView::tableRowRects(W, H, content)) regions.push_back(row.region);
    // This content has a thumb, which the dereference needs.
    const Rect thumb = *RecordView::tableThumbRect(W, H, content);
    regions.push_back({"scroll:thumb", thumb.x, thumb.y, thumb.w, thumb.h});
    const Rect plot = RecordView::plotRect(RecordView::layout(W, H).chart);
    regions.push_back({"chart", plot.x, plot.y, plot.w, plot.h});
    const Rect timeAxis = RecordView::timeAxisStrip(plot);
    regions.push_back({"axis:x", timeAxis.x, timeAxis.y, timeAxis.w, timeAxis.h});

    for (const auto& r : regions) {
        EXPECT_EQ(hit(r.x, r.y, content), r.id) << r.id << " top-left corner";
        // Towards zero, nextafter gives the largest double below each right and bottom edge, as
        // all coordinates here are positive: the last point still inside.
        EXPECT_EQ(hit(std::nextafter(r.x + r.w, 0.0), std::nextafter(r.y + r.h, 0.0), content), r.id)
            << r.id << " just inside the bottom-right corner";
        // The outside points use EXPECT_NE rather than "none" because they may land in a
        // neighbour, such as the track under the thumb's bottom edge.
        EXPECT_NE(hit(r.x + r.w, r.y, content), r.id) << r.id << " right edge";
        EXPECT_NE(hit(r.x, r.y + r.h, content), r.id) << r.id << " bottom edge";
        EXPECT_NE(hit(std::nextafter(r.x, -1.0), r.y, content), r.id) << r.id << " left of it";
        EXPECT_NE(hit(r.x, std::nextafter(r.y, -1.0), content), r.id) << r.id << " above it";
    }
}

TEST(RecordViewHitTest, DisabledButtonsSwallowThePoint) {
    const double undoX = 580, zoomInX = 760, lineX = 330, printX = 190, saveX = 60, y = 60;
    // A disabled button answers "none" rather than its id: undo needs history that can undo, ten
    // samples are too few to zoom in, one is too few for the line tool, and none is too few to
    // print.
    Content content = memoryContent({120});
    EXPECT_EQ(hit(undoX, y, content), "none");
    content.history = RecordViewSamples::historyThatCan(true, false);
    EXPECT_EQ(hit(undoX, y, content), "rec:undo");

    Content tenPoints = memoryContent({10});
    EXPECT_EQ(hit(zoomInX, y, tenPoints), "none");
    EXPECT_EQ(hit(lineX, y, tenPoints), "tool:line");

    Content onePoint = memoryContent({1});
    EXPECT_EQ(hit(lineX, y, onePoint), "none");
    EXPECT_EQ(hit(printX, y, onePoint), "rec:print");
    EXPECT_EQ(hit(400, 300, onePoint), "none");  // no chart to point at

    Content empty = memoryContent({0});
    EXPECT_EQ(hit(printX, y, empty), "none");
    EXPECT_EQ(hit(saveX, y, empty), "rec:save");

    // Index 2 is past both groups, so nothing is selected: open still works, save does not, the
    // table has no rows and the group rows still answer.
    Content nothingSelected = memoryContent({120, 40});
    nothingSelected.selected = 2;
    EXPECT_EQ(hit(12, y, nothingSelected), "rec:open");
    EXPECT_EQ(hit(saveX, y, nothingSelected), "none");
    EXPECT_EQ(hit(560, 512, nothingSelected), "none");  // no table rows
    EXPECT_EQ(hit(20, 212, nothingSelected), "group:1");
}

TEST(RecordViewHitTest, ZoomButtonsFollowTheWindowAndTheChartsPoints) {
    struct Case {
        std::size_t points;
        TimeWindow window;
        bool valueOverride;
        bool zoomIn;
        bool zoomOut;
        bool zoomReset;
    };
    const Case cases[] = {
        {10, TimeWindow::full, false, false, false, false},
        {11, TimeWindow::full, false, false, false, false},  // the narrowest span 1.01 is above any span
        {12, TimeWindow::full, false, true, false, false},
        {12, {0, 0.9}, false, false, true, true},  // below 10 / 11 × 1.01
        {101, {0.4, 0.6}, false, true, true, true},
        {101, {0.4, 0.5}, false, false, true, true},  // 0.1 is not above 0.101
        {101, TimeWindow::full, true, true, false, true},
        {1, TimeWindow::full, false, false, false, false},
    };
    for (const Case& c : cases) {
        Content content = memoryContent({c.points});
        content.window = c.window;
        if (c.valueOverride) content.valueOverride = ValueRange{40, 90};
        const std::string at = std::to_string(c.points) + " points, " + std::to_string(c.window.lo) + "-" +
                               std::to_string(c.window.hi);
        EXPECT_EQ(RecordWindowCommands::isEnabled("rec:zoomIn", content), c.zoomIn) << at;
        EXPECT_EQ(RecordWindowCommands::isEnabled("rec:zoomOut", content), c.zoomOut) << at;
        EXPECT_EQ(RecordWindowCommands::isEnabled("rec:zoomReset", content), c.zoomReset) << at;
    }
}

// Only a time window narrower than the whole record makes the strip under the plot answer; a value
// override alone does not.
TEST(RecordViewHitTest, TheTimeAxisAnswersOnlyWhileZoomedInTime) {
    const Point onTimeAxis{400, 420, "axis:x"};
    Content content = memoryContent({120});
    content.valueOverride = ValueRange{40, 90};
    EXPECT_EQ(hit(onTimeAxis.x, onTimeAxis.y, content), "none");
    content.window = TimeWindow(0, 0.5);
    EXPECT_EQ(hit(onTimeAxis.x, onTimeAxis.y, content), "axis:x");
    content.window = TimeWindow(-1, 5);  // counts as the whole record
    EXPECT_EQ(hit(onTimeAxis.x, onTimeAxis.y, content), "none");
}

// Only the dialog's buttons answer, at x 564 to 668 and 680 to 784 from y 423. The chart, caption,
// toolbar and list behind it give "none", and their commands report disabled.
TEST(RecordViewHitTest, ADialogIsModal) {
    Content content = liveContent({540, 300});
    content.overlay = Overlay::confirmClose();
    const Point points[] = {
        {570, 430, "ov:confirm"}, {690, 430, "ov:ok"}, {564, 423, "ov:confirm"}, {668, 430, "none"},  // between
        {700, 300, "none"},       {1100, 20, "none"},  {12, 54, "none"},         {20, 150, "none"},
    };
    for (const Point& p : points) EXPECT_EQ(hit(p.x, p.y, content), p.id) << p.x << ", " << p.y;
    for (const char* id : {"rec:open", "rec:save", "tool:select"})
        EXPECT_FALSE(RecordWindowCommands::isEnabled(id, content)) << id;

    // A message keeps only ok in the same place, so the point that hit confirm now misses.
    content.overlay = Overlay::message("Save failed", "No permission");
    EXPECT_EQ(hit(570, 430, content), "none");
    EXPECT_EQ(hit(690, 430, content), "ov:ok");
}

// The popup covers x 456 to 692 and y 90 to 304, so its right and bottom edges already belong to
// the chart, and the colour button above it still answers.
TEST(RecordViewHitTest, TheOpenColourPopupCoversWhatLiesBelow) {
    Content content = memoryContent({120});
    content.colorPanelOpen = true;
    EXPECT_EQ(hit(500, 200, content), "colorpanel");  // over the plot
    EXPECT_EQ(hit(456, 90, content), "colorpanel");
    EXPECT_EQ(hit(691.9, 303.9, content), "colorpanel");
    EXPECT_EQ(hit(692, 200, content), "chart");
    EXPECT_EQ(hit(455.9, 200, content), "chart");
    EXPECT_EQ(hit(500, 304, content), "chart");
    EXPECT_EQ(hit(460, 60, content), "mark:color");  // the popup starts below its button
    content.colorPanelOpen = false;
    EXPECT_EQ(hit(500, 200, content), "chart");
}

}}  // namespace ZVR_UNIT_ID
