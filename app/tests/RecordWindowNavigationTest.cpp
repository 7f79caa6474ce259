/*
 * Tests how a record window's controller turns wheel, drag, click, key, resize and
 * pointer-position input into changes of its view state. Each test builds a FakeRecordWindow
 * around a memory record, 101 samples unless the fixture says otherwise, and uses
 * RecordWindowProbe to reach the controller's content. That content is writable, so a test can
 * first set a window, overlay, cursor or tool directly, then send input through the controller and
 * check the content that results. Geometry comes from the same RecordView layout functions the
 * window draws with, so the pointer positions track the layout.
 */
#include "app/record/RecordWindowController.h"

#include "app/record/AnnotationEditing.h"

#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewRows.h"
#include "app/record/RecordViewSelection.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/RecordWindowProbe.h"
#include "app/tests/RecordWindowTestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;
using Keys = RecordWindowController::Keys;

class NavigationTest : public WithTexts {
protected:
    // With 101 samples there are 100 intervals, so a time fraction of 0.25 falls exactly on sample
    // 25 and ten intervals span 0.1 of the record.
    explicit NavigationTest(std::size_t samples = 101)
        : window({item(memoryDataset(samples))}, RecordView::Source::memory(MeterModel::zvr821, start)) {
        window.host.open = true;
    }

    RecordWindowController& controller() { return window.controller; }
    // The probe hands back the controller's live content by reference, so assigning to it sets up
    // the state that the next input call starts from.
    RecordView::Content& content() { return RecordWindowProbe(window.controller).state().content; }
    FakeRecordHost& host() { return window.host; }
    Rect plot() { return controller().plotRect(); }
    RecordView::PanelLayout panels() { return RecordView::layout(host().size.first, host().size.second); }
    void key(std::int32_t code) { controller().keyDown(code); }
    // A left-button drag from one point to another, pressed on what lies there.
    void drag(double x0, double y0, double x1, double y1) {
        // Press, one held move and release, all sent through the controller in that order, as a
        // real drag arrives.
        controller().mouseDown(x0, y0);
        controller().mouseMove(x1, y1, true);
        controller().mouseUp(x1, y1);
    }

    FakeRecordWindow window;
};

class TenSamples : public NavigationTest {
protected:
    TenSamples() : NavigationTest(10) {}
};

constexpr double eps = 1e-9;

TEST_F(NavigationTest, MinimumSpanKeepsTenIntervals) {
    // The minimum span is ten intervals as a fraction of all intervals: 101 samples give 100
    // intervals, so 10/100 = 0.1. Eleven samples give exactly ten intervals, so the span is 1.0,
    // and ten or zero samples give fewer than ten, which also yields the whole record.
    EXPECT_DOUBLE_EQ(RecordWindowController::minimumSpan(101), 0.1);
    EXPECT_DOUBLE_EQ(RecordWindowController::minimumSpan(11), 1.0);
    EXPECT_DOUBLE_EQ(RecordWindowController::minimumSpan(10), 1.0);
    EXPECT_DOUBLE_EQ(RecordWindowController::minimumSpan(0), 1.0);
}

// With ten samples the minimum span is the whole record, so no zoom, wheel, drag, Shift-wheel or
// arrow key can move the window off full.
TEST_F(TenSamples, NoTimeZoomOrPanWithTenSamples) {
    controller().zoom(0.7);
    EXPECT_EQ(content().window, TimeWindow::full);
    controller().mouseWheel(plot().x + 100, plot().y + 10, 3);
    EXPECT_EQ(content().window, TimeWindow::full);
    drag(plot().x + 10, plot().y + 10, plot().x + 200, plot().y + 10);
    EXPECT_EQ(content().window, TimeWindow::full);
    host().shift = true;
    controller().mouseWheel(plot().x + 100, plot().y + 10, 1);
    host().shift = false;
    key(Keys::left);
    key(Keys::right);
    EXPECT_EQ(content().window, TimeWindow::full);
}

TEST_F(NavigationTest, ZoomStopsAtTenIntervalsAboutItsCentreAndInsideTheRecord) {
    // Twenty steps of 0.7 would shrink the span to about 0.0008, but it stops at 0.1 around the
    // unchanged centre 0.5, giving [0.45, 0.55].
    for (int i = 0; i < 20; ++i) controller().zoom(0.7);
    EXPECT_NEAR(content().window.lo, 0.45, eps);
    EXPECT_NEAR(content().window.hi, 0.55, eps);
    // Once zoomed, the statistics shown are the ones taken over the visible window.
    EXPECT_EQ(controller().shownStats(), RecordView::visibleStats(content()));
    EXPECT_TRUE(controller().shownStats());

    // At the right edge the smallest window is moved back inside.
    content().window = {0.8, 1.0};
    // The pointer is one pixel inside the right edge, so each zoom anchors near 1.0. The span
    // stops at 0.1 with hi kept at or below 1.
    for (int i = 0; i < 5; ++i) controller().mouseWheel(plot().x + plot().w - 1, plot().y + 5, 1);
    EXPECT_NEAR(content().window.span(), 0.1, eps);
    EXPECT_LE(content().window.hi, 1.0);
    EXPECT_NEAR(content().window.hi, 1.0, 0.01);
}

TEST_F(NavigationTest, WheelZoomsAboutThePointer) {
    const Rect p = plot();
    content().window = {0.2, 0.6};
    // One notch in multiplies the span by 0.8: 0.4 becomes 0.32. The anchor sits at the plot's
    // left edge, which is the window's lo, so lo stays at 0.2.
    controller().mouseWheel(p.x, p.y + 10, 1);
    EXPECT_NEAR(content().window.lo, 0.2, eps);
    EXPECT_NEAR(content().window.span(), 0.32, eps);
    // One notch out divides by 0.8, so 0.32 becomes 0.4 again. Ten more notches would pass 1 and
    // are clamped to the full window.
    controller().mouseWheel(p.x, p.y + 10, -1);
    EXPECT_NEAR(content().window.span(), 0.4, eps);
    for (int i = 0; i < 10; ++i) controller().mouseWheel(p.x, p.y + 10, -1);
    EXPECT_EQ(content().window, TimeWindow::full);
    // The hover sample follows the pointer.
    EXPECT_EQ(content().hoverIndex, 0);

    // With Shift the wheel pans a fifth of the span, never past the start.
    content().window = {0.5, 0.7};
    host().shift = true;
    // A positive notch with Shift moves the window earlier by a fifth of the span: 0.2 / 5 = 0.04,
    // so lo goes from 0.5 to 0.46. Twenty notches would move it 0.8 earlier, so it is clamped at
    // lo 0 with the span kept at 0.2.
    controller().mouseWheel(p.x + 50, p.y + 10, 1);
    EXPECT_NEAR(content().window.lo, 0.46, eps);
    controller().mouseWheel(p.x + 50, p.y + 10, 20);
    EXPECT_NEAR(content().window.lo, 0.0, eps);
    EXPECT_NEAR(content().window.span(), 0.2, eps);
    host().shift = false;

    // Under a dialog the wheel does nothing.
    content().overlay = RecordView::Overlay::confirmClose();
    // A confirm-close overlay takes the wheel, so the span stays at 0.2.
    controller().mouseWheel(p.x + 50, p.y + 10, 1);
    EXPECT_NEAR(content().window.span(), 0.2, eps);
}

TEST_F(NavigationTest, WheelingInAndBackOutByTheSameNotchesEndsUnzoomed) {
    const Rect p = plot();
    // The anchors include both edges and uneven points. Equality, not nearness, is required, so
    // zooming in and back out by the same notches must leave exactly the full window and no trace
    // of zoom.
    const double anchors[] = {0, 0.013, 0.1, 0.2, 0.3, 0.37, 0.5, 0.61, 0.75, 0.9, 0.987, 1};
    for (const double anchor : anchors) {
        const double x = p.x + anchor * p.w;
        for (const double notches : {1.0, 2.0, 3.0, 5.0}) {
            content().window = TimeWindow::full;
            controller().mouseWheel(x, p.y + 10, notches);
            controller().mouseWheel(x, p.y + 10, -notches);
            EXPECT_EQ(content().window, TimeWindow::full) << anchor << " x" << notches;
            EXPECT_FALSE(RecordView::isZoomedInTime(content())) << anchor << " x" << notches;
        }
    }
}

TEST_F(NavigationTest, WheelScrollsTheTableThreeRowsAndTheListOneWithHoverFollowing) {
    const Rect table = panels().table;
    // Over the table one notch is three rows: -1 gives a top of 3, and +5 would go up fifteen
    // rows, so the top is clamped at 0.
    controller().mouseWheel(table.x + 40, table.y + 100, -1);
    EXPECT_EQ(content().tableTop, 3);
    controller().mouseWheel(table.x + 40, table.y + 100, 5);
    EXPECT_EQ(content().tableTop, 0);

    // Ten groups give a list longer than its visible rows. One notch scrolls one row, and the
    // hovered row is the one now under the unmoved pointer. -100 notches are clamped at the last
    // full page.
    FakeRecordWindow many(
        {groupItem(5, 1), groupItem(5, 2), groupItem(5, 3), groupItem(5, 4), groupItem(5, 5), groupItem(5, 6),
         groupItem(5, 7), groupItem(5, 8), groupItem(5, 9), groupItem(5, 10)},
        RecordView::Source::memory(MeterModel::zvr821, start));
    auto& c = RecordWindowProbe(many.controller).state().content;
    const auto [w, h] = many.host.size;
    const auto rows = RecordView::groupRowRects(w, h, c);
    const double x = rows[0].region.x + 5;
    const double y = rows[0].region.y + 5;
    many.controller.mouseWheel(x, y, -1);
    EXPECT_EQ(c.listTop, 1);
    EXPECT_EQ(c.hovered, "group:1");
    many.controller.mouseWheel(x, y, -100);
    EXPECT_EQ(c.listTop, 10 - RecordView::visibleGroupRowCount(w, h, c));
}

// A high-resolution wheel sends parts of a notch; they add up instead of being lost.
TEST_F(NavigationTest, SubNotchWheelDeltasAddUpPerDirection) {
    const Rect table = panels().table;
    const double x = table.x + 40;
    const double y = table.y + 100;
    // Rows gather per notch times three: a quarter notch is 0.75 row, so four quarters make 3
    // rows. A fifth quarter leaves 0.75 waiting.
    for (int i = 0; i < 4; ++i) controller().mouseWheel(x, y, -0.25);
    EXPECT_EQ(content().tableTop, 3);
    controller().mouseWheel(x, y, -0.25);  // three quarters of a row wait
    EXPECT_EQ(content().tableTop, 3);
    // Turning the wheel back drops what the other direction had gathered.
    controller().mouseWheel(x, y, 0.25);
    EXPECT_EQ(content().tableTop, 3);
    controller().mouseWheel(x, y, 0.25);
    EXPECT_EQ(content().tableTop, 2);

    // Each window keeps its own remainder.
    FakeRecordWindow other({item(memoryDataset(101))}, RecordView::Source::memory(MeterModel::zvr821, start));
    // The other window's 0.75 row waits only in that window; back here the kept 0.5 plus 0.75
    // gives 1.25, which moves one row, to 1.
    other.controller.mouseWheel(x, y, -0.25);
    EXPECT_EQ(other.controller.state().content.tableTop, 0);
    controller().mouseWheel(x, y, 0.25);
    EXPECT_EQ(content().tableTop, 1);
}

TEST_F(NavigationTest, AClickMovesTheCursorAndADragZoomsToTheBand) {
    const Rect p = plot();
    const double y = p.y + 20;
    const double x0 = p.x + p.w * 0.25;
    // Four pixels count as a click, so the cursor goes to the sample under the press (0.25 of 100
    // intervals is 25) and no band or drag remains.
    drag(x0, y, x0 + 4, y);
    EXPECT_EQ(content().window, TimeWindow::full);
    EXPECT_EQ(content().cursor, 25);
    EXPECT_FALSE(content().band);
    EXPECT_TRUE(RecordWindowDrag::isIdle(controller().state().drag));

    // The band shows while dragging and ends at the plot's edge.
    controller().mouseDown(x0, y);
    // Past the plot's right edge the band stops at that edge, so releasing zooms to [0.25, 1.0].
    controller().mouseMove(p.x + p.w + 80, y, true);
    ASSERT_TRUE(content().band);
    EXPECT_DOUBLE_EQ(content().band->second, p.x + p.w);
    controller().mouseUp(p.x + p.w + 80, y);
    EXPECT_NEAR(content().window.lo, 0.25, eps);
    EXPECT_NEAR(content().window.hi, 1.0, eps);
    EXPECT_FALSE(content().band);

    // Five pixels is a band: narrower than ten intervals it widens about its centre.
    content().window = TimeWindow::full;
    // Five pixels make a band. It is narrower than 0.1, so it widens to 0.1 around its own centre,
    // half of five pixels past 0.25.
    drag(x0, y, x0 + 5, y);
    EXPECT_NEAR(content().window.span(), 0.1, eps);
    const double centre = 0.25 + 2.5 / p.w;
    EXPECT_NEAR((content().window.lo + content().window.hi) / 2, centre, eps);
}

TEST_F(NavigationTest, TimeAxisDragPansAndValueAxisDragScalesAboutTheAnchor) {
    const Rect p = plot();
    content().window = {0.4, 0.6};
    const Rect timeAxis = RecordView::timeAxisStrip(p);
    // Dragging the time axis right by half the plot moves the window earlier by half its span: 0.2
    // / 2 = 0.1, so lo goes from 0.4 to 0.3.
    drag(timeAxis.x + 100, timeAxis.y + 5, timeAxis.x + 100 + p.w / 2, timeAxis.y + 5);
    EXPECT_NEAR(content().window.lo, 0.3, eps);
    EXPECT_NEAR(content().window.span(), 0.2, eps);

    const Rect axis = RecordView::valueAxisStrip(p);
    const double y0 = p.y + p.h / 2;
    const auto geometry = controller().chartGeometry();
    const double anchor = *geometry->valueForY(y0, ChartAxis::left);
    const ValueRange start = *RecordView::currentChart(content())->geometry(p.x, p.y, p.w, p.h).left;
    // A value-axis drag of 100 pixels down scales the range about the value under the press by
    // exp(0.6), so the anchor value keeps its place.
    drag(axis.x + 10, y0, axis.x + 10, y0 + 100);
    ASSERT_TRUE(content().valueOverride);
    const double f = std::exp(0.6);
    EXPECT_NEAR(content().valueOverride->lo, anchor + f * (start.lo - anchor), 1e-9);
    EXPECT_NEAR(content().valueOverride->hi, anchor + f * (start.hi - anchor), 1e-9);

    // A long drag up would shrink the range by exp(-30); the width stops at 0.5 instead.
    drag(axis.x + 10, y0, axis.x + 10, y0 - 5000);
    EXPECT_NEAR(content().valueOverride->hi - content().valueOverride->lo, 0.5, 1e-9);
}

TEST_F(NavigationTest, RightButtonResetsTheAxisUnderIt) {
    const Rect p = plot();
    const Rect axis = RecordView::valueAxisStrip(p);
    content().window = {0.2, 0.4};
    content().valueOverride = ValueRange{40, 60};
    content().band = std::pair{1.0, 2.0};
    // A right click on the value axis clears only the value override; the time window is kept.
    controller().rightMouseDown(axis.x + 5, axis.y + 5);
    EXPECT_FALSE(content().valueOverride);
    EXPECT_EQ(content().window, (TimeWindow{0.2, 0.4}));

    content().valueOverride = ValueRange{40, 60};
    const Rect panel = panels().chart;
    // A right click on the chart panel's title resets the time window and band but keeps the value
    // override.
    controller().rightMouseDown(panel.x + 100, panel.y + 10);  // the panel's title
    EXPECT_EQ(content().window, TimeWindow::full);
    EXPECT_FALSE(content().band);
    EXPECT_TRUE(content().valueOverride);

    const int repaints = host().repaints;
    // A right click where nothing resets causes no repaint.
    controller().rightMouseDown(2, 2);
    EXPECT_EQ(host().repaints, repaints);
}

TEST_F(NavigationTest, TableCursorKeysStayWithinTheRecords) {
    key(Keys::down);
    EXPECT_EQ(content().cursor, 1);
    // End goes to the last of the 101 records and scrolls the table to its bottom. Down and
    // PageDown at the end stay there.
    key(Keys::end);
    EXPECT_EQ(content().cursor, 100);
    EXPECT_EQ(content().tableTop, RecordView::maxTableTop(host().size.first, host().size.second, content()));
    key(Keys::down);
    key(Keys::pageDown);
    EXPECT_EQ(content().cursor, 100);
    key(Keys::home);
    EXPECT_EQ(content().cursor, 0);
    EXPECT_EQ(content().tableTop, 0);
    key(Keys::pageDown);
    EXPECT_EQ(content().cursor, controller().tablePage());
    // PageUp and then Up from one page down are clamped at the first record.
    key(Keys::pageUp);
    key(Keys::up);
    EXPECT_EQ(content().cursor, 0);

    // Without a cursor the table's top row is the base.
    content().cursor.reset();
    content().tableTop = 10;
    // With no cursor, Down counts from the table's top row, so top 10 gives 11.
    key(Keys::down);
    EXPECT_EQ(content().cursor, 11);

    // Left and Right pan a tenth of the span.
    content().window = {0.5, 0.7};
    // Arrows pan a tenth of the span, 0.02 for a span of 0.2: lo goes to 0.48, then two Rights
    // bring it to 0.52.
    key(Keys::left);
    EXPECT_NEAR(content().window.lo, 0.48, eps);
    key(Keys::right);
    key(Keys::right);
    EXPECT_NEAR(content().window.lo, 0.52, eps);
}

TEST_F(NavigationTest, ScrollbarThumbAndTrackMoveTheTable) {
    const auto [w, h] = host().size;
    const auto thumb = RecordView::tableThumbRect(w, h, content());
    ASSERT_TRUE(thumb);
    const std::int64_t maxTop = RecordView::maxTableTop(w, h, content());
    // A press on the track below the thumb pages down by one table page, clamped at the bottom.
    controller().mouseDown(thumb->x + 2, thumb->y + thumb->h + 20);  // the track below
    EXPECT_EQ(content().tableTop, std::min(controller().tablePage(), maxTop));
    content().tableTop = 0;
    drag(thumb->x + 2, thumb->y + 2, thumb->x + 2, thumb->y + 2 + 5000);
    EXPECT_EQ(content().tableTop, maxTop);
}

// The thumb dragged to where the layout draws it for a top row shows that
// row first: the drag reads the track where the layout puts it.
TEST_F(NavigationTest, ADraggedThumbShowsTheRowsWhoseThumbLiesWhereItIsDropped) {
    const auto [w, h] = host().size;
    const std::int64_t maxTop = RecordView::maxTableTop(w, h, content());
    ASSERT_GT(maxTop, 2);
    // For each top, the thumb's drawn place for that top is the drop point, and the drag starts
    // from the mirrored top so the thumb moves in both directions. Grabbing and dropping three
    // pixels into the thumb keeps the grip offset the same.
    for (std::int64_t top = 0; top <= maxTop; ++top) {
        content().tableTop = top;
        const Rect dropped = *RecordView::tableThumbRect(w, h, content());
        content().tableTop = maxTop - top;
        const Rect grabbed = *RecordView::tableThumbRect(w, h, content());
        drag(grabbed.x + 2, grabbed.y + 3, grabbed.x + 2, dropped.y + 3);
        EXPECT_EQ(content().tableTop, top);
    }
}

TEST_F(NavigationTest, HoverFollowsThePointerAndLeavingClearsItOnce) {
    const Rect p = plot();
    controller().mouseMove(p.x + 1, p.y + 10, false);
    EXPECT_EQ(content().hovered, "chart");
    EXPECT_EQ(content().hoverIndex, 0);
    // A point outside the plot clears the hover sample.
    controller().mouseMove(5, 300, false);
    EXPECT_FALSE(content().hoverIndex);
    controller().mouseMove(p.x + 1, p.y + 10, false);
    const int repaints = host().repaints;
    // Only the first leave changes the state, so the two calls cost one repaint.
    controller().mouseLeave();
    controller().mouseLeave();
    EXPECT_EQ(host().repaints, repaints + 1);
    EXPECT_FALSE(content().hovered);
    EXPECT_FALSE(content().hoverIndex);
}

TEST_F(NavigationTest, PointerShapeFollowsTheElementAndTool) {
    const Rect p = plot();
    const double cx = p.x + p.w / 2;
    const double cy = p.y + p.h / 2;
    EXPECT_EQ(controller().cursor(cx, cy), CursorKind::cross);
    // Over a mark with the select tool: the shape that grabs it.
    const auto chart = controller().chartGeometry();
    ASSERT_TRUE(chart);
    const double t = chart->secondsForX(cx);
    const double v = *chart->valueForY(cy, ChartAxis::left);
    // A line mark through the centre's time and value puts the pointer on the mark.
    content().items[0].dataset.annotations = {
        ChartAnnotation(ChartAnnotation::Kind::line, t - 1, v, t + 1, v, 0x1E5AD0, 2)};
    EXPECT_EQ(controller().cursor(cx, cy), CursorKind::sizeAll);
    content().tool = RecordView::Tool::text;
    EXPECT_EQ(controller().cursor(cx, cy), CursorKind::ibeam);
    content().tool = RecordView::Tool::box;
    EXPECT_EQ(controller().cursor(cx, cy), CursorKind::cross);
    const Rect axis = RecordView::valueAxisStrip(p);
    EXPECT_EQ(controller().cursor(axis.x + 5, axis.y + 5), CursorKind::sizeNS);
    // The time axis is checked with the window zoomed, the state in which a drag on that axis pans
    // it.
    content().window = {0.2, 0.4};
    const Rect timeAxis = RecordView::timeAxisStrip(p);
    EXPECT_EQ(controller().cursor(timeAxis.x + 5, timeAxis.y + 5), CursorKind::sizeWE);
    const LayoutRegions caption = RecordView::captionButtons(host().size.first);
    const auto* close = regionWithId(caption, "win:close");
    EXPECT_EQ(controller().cursor(close->x + 3, close->y + 3), CursorKind::hand);
    EXPECT_EQ(controller().cursor(-5, -5), std::nullopt);
    // The open colour panel, its parts too, keeps the arrow.
    content().colorPanelOpen = true;
    const Rect popup = RecordView::colorPanelRect(host().size.first);
    const auto parts = RecordView::colorPanelLayout(popup.x, popup.y);
    EXPECT_EQ(controller().cursor(popup.x + 2, popup.y + 2), CursorKind::arrow);
    EXPECT_EQ(controller().cursor(parts.hue.midX(), parts.hue.midY()), CursorKind::arrow);
}

TEST_F(NavigationTest, ResizingKeepsTheTableTopInRange) {
    content().tableTop = 500;
    const auto [w, h] = host().size;
    // Even at the same size, a resize clamps a table top beyond its range to the largest valid
    // top.
    controller().sizeChanged(w, h);
    EXPECT_EQ(content().tableTop, RecordView::maxTableTop(w, h, content()));
}

}}  // namespace ZVR_UNIT_ID
