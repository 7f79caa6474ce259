/*
 * Exercises the record window controller through a fake host. It covers the opening state, caption
 * buttons, closing with and without unsaved work, and the toolbar's press routing with flashes and
 * deferred commands. It also covers zoom, the order of colour panel and text edit in a press,
 * group and table selection, double clicks and the key table. The RecordWindowTest fixture holds
 * one window over a 101-sample download and reaches its state through RecordWindowProbe. It
 * presses the centres of toolbar buttons or layout regions and sends keys with modifiers held by
 * the host. watchCommands routes the owner, printing and saving into one log that takeLog reads
 * and empties. Deferred commands appear there only after host().runPosted(), and flashes clear
 * with host().runDelayed().
 */
#include "app/record/RecordWindowCommands.h"
#include "app/record/RecordWindowController.h"

#include "app/record/AnnotationEditing.h"
#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewRows.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewToolbar.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/RecordWindowProbe.h"
#include "app/tests/RecordWindowTestHost.h"

#include <gtest/gtest.h>

#include <map>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;
using Keys = RecordWindowController::Keys;

struct Point {
    double x, y;
};
Point centre(const Rect& rect) {
    return {rect.x + rect.w / 2, rect.y + rect.h / 2};
}

class RecordWindowTest : public WithTexts {
protected:
    // Only this fixture's window is marked open; FakeRecordWindows built inside a test set
    // host.open themselves or stay closed.
    RecordWindowTest() { window.host.open = true; }

    RecordWindowController& controller() { return window.controller; }
    RecordView::Content& content() { return RecordWindowProbe(window.controller).state().content; }
    FakeRecordHost& host() { return window.host; }

    // Presses the toolbar button's centre with mouseDown alone; the tests here check what happens
    // on the press, without a release.
    void press(const std::string& id) {
        const auto* button = RecordView::toolbarButton(id);
        ASSERT_NE(button, nullptr) << id;
        const auto p = centre(button->rect);
        controller().mouseDown(p.x, p.y);
    }
    // Presses the middle of the region with this id among the given regions, such as a dialog's
    // buttons; an unknown id fails the test and presses nothing.
    void pressRegion(const LayoutRegions& regions, const std::string& id) {
        const auto* region = regionWithId(regions, id);
        ASSERT_NE(region, nullptr) << id;
        controller().mouseDown(region->x + region->w / 2, region->y + region->h / 2);
    }
    void key(std::int32_t code, bool ctrl = false, bool shift = false) {
        host().ctrl = ctrl;
        host().shift = shift;
        controller().keyDown(code);
        host().ctrl = host().shift = false;
    }

    // The owner, the printing and the Save As dialog log what reaches them:
    // the dialog says "save", "saveAs" or "csv" by the name it proposes for
    // the record, which was saved before as kept.rvq.
    void watchCommands() {
        content().items[0].savedPath = "C:\\data\\kept.rvq";
        controller().listBy(owner);
        controller().usePrinting(std::make_unique<LoggingPrinting>(log));
        host().saving = [this] { return std::make_unique<LoggingSaving>(log); };
    }
    // Returns what was logged so far and empties the log, so each check sees only the entries
    // since the previous one.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    // A single item of 101 samples one second apart under a memory Source.
    FakeRecordWindow window{{item(memoryDataset(101))},
                            RecordView::Source::memory(MeterModel::zvr821, start)};
    std::vector<std::string> log;
    std::shared_ptr<LoggingOwner> owner = std::make_shared<LoggingOwner>(log);
};

TEST_F(RecordWindowTest, StartsFromTheRecordsWithTheInitialView) {
    // The third argument shows up as content.skipped, 3 here.
    FakeRecordWindow two({groupItem(5, 1), groupItem(7, 2)},
                         RecordView::Source::memory(MeterModel::zvr821, start), 3);
    const auto& c = RecordWindowProbe(two.controller).state().content;
    EXPECT_EQ(c.items.size(), 2u);
    EXPECT_EQ(c.skipped, 3);
    EXPECT_EQ(c.selected, 0);
    EXPECT_EQ(c.window, TimeWindow::full);
    EXPECT_EQ(c.tool, RecordView::Tool::select);
    EXPECT_TRUE(two.controller.shownStats()) << "statistics without anyone asking for them first";
    EXPECT_TRUE(RecordWindowDrag::isIdle(two.controller.state().drag));
    // two.host.open was never set, so this window reports itself not open.
    EXPECT_FALSE(two.controller.isOpen());
}

TEST_F(RecordWindowTest, CaptionButtonsAnswerTheirNamesAndNothingUnderADialog) {
    const double w = host().size.first;
    // Positions are measured from the right edge: close starts 43.4 from it and max 86.8. y 43.6
    // still hits max while y 43.7 under close hits nothing, so the buttons end between the two.
    EXPECT_EQ(controller().captionButton(w - 130.2, 2.3), "min");
    EXPECT_EQ(controller().captionButton(w - 86.8 + 41.3, 43.6), "max");
    EXPECT_EQ(controller().captionButton(w - 43.4 + 20, 20), "close");
    EXPECT_EQ(controller().captionButton(w - 43.4 + 20, 43.7), std::nullopt);
    EXPECT_EQ(controller().captionButton(300, 20), std::nullopt);
    content().overlay = RecordView::Overlay::message("Saved", "ok");
    // With an overlay shown, the close button's spot answers nothing.
    EXPECT_EQ(controller().captionButton(w - 43.4 + 20, 20), std::nullopt);
}

TEST_F(RecordWindowTest, CloseWithoutUnsavedWorkClosesOnceAndTellsTheOwner) {
    watchCommands();
    controller().closeRequested();
    EXPECT_EQ(host().destroyed, 1);
    // The owner hears closePreview before closed, and the host counts exactly one destruction.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"closePreview", "closed"}));
    EXPECT_FALSE(controller().isOpen());
    // A message card does not hold back a close without unsaved work.
    FakeRecordWindow other({item(memoryDataset(5))}, RecordView::Source::memory(MeterModel::zvr821, start));
    other.host.open = true;
    RecordWindowProbe(other.controller).state().content.overlay = RecordView::Overlay::message("t", "b");
    other.controller.closeRequested();
    EXPECT_EQ(other.host.destroyed, 1);
}

TEST_F(RecordWindowTest, UnsavedWorkAsksFirstAndOnlyConfirmCloses) {
    watchCommands();
    // marksDirty alone counts as unsaved work, so the close becomes a question and nothing is
    // destroyed.
    content().items[0].marksDirty = true;
    controller().closeRequested();
    EXPECT_TRUE(content().overlay.isConfirmClose());
    EXPECT_EQ(host().destroyed, 0);

    // "ov:ok" keeps the window and its work; a second close asks again.
    const auto [w, h] = host().size;
    // The dialog's buttons come from overlayButtons for the current window size; ov:ok dismisses
    // the question without closing and keeps marksDirty.
    pressRegion(RecordView::overlayButtons(w, h, content().overlay).all(), "ov:ok");
    EXPECT_TRUE(content().overlay.isNone());
    EXPECT_TRUE(content().items[0].marksDirty);
    controller().closeRequested();
    EXPECT_TRUE(content().overlay.isConfirmClose());

    // Under a message card a close does nothing at all.
    content().overlay = RecordView::Overlay::message("t", "b");
    controller().closeRequested();
    // The message card stays up and the close request is dropped without asking.
    EXPECT_NE(content().overlay.messageCase(), nullptr);

    content().overlay = RecordView::Overlay::confirmClose();
    pressRegion(RecordView::overlayButtons(w, h, content().overlay).all(), "ov:confirm");
    EXPECT_EQ(host().destroyed, 1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"closePreview", "closed"}));

    // A live log never saved is unsaved work too.
    FakeRecordWindow live({segmentItem(5, std::nullopt)},
                          RecordView::Source::live(MeterModel::zvr821, start));
    live.host.open = true;
    live.controller.closeRequested();
    EXPECT_TRUE(live.controller.state().content.overlay.isConfirmClose());
}

// What each toolbar press runs, whether it flashes and whether it waits for a
// later turn: the commands of the rooms above log their names, the editing
// shows in the window's state.
TEST_F(RecordWindowTest, PressTableRoutesEachButtonWithItsFlashAndDeferral) {
    watchCommands();
    auto& c = content();
    const ChartAnnotation line(ChartAnnotation::Kind::line, 10, 50, 20, 55, 0x1E5AD0, 2);
    // One toolbar button: the command name it should log, whether it flashes, whether it posts its
    // work for later, how to prepare the state and how to tell that its edit happened.
    struct Row {
        std::string id;
        std::string runs;  // the logged command, or none for an editing press
        bool flash;
        bool deferred;
        std::function<void()> prepare = [] {};
        std::function<bool()> edited = [] { return true; };
    };
    // Only the file commands are deferred; the editing presses act inside mouseDown, and
    // mark:color and the tool buttons change state without a flash.
    const std::vector<Row> rows{
        {"rec:open", "open", true, true},
        {"rec:save", "save", true, true},
        {"rec:saveAs", "saveAs", true, true},
        {"rec:csv", "csv", true, true},
        {"rec:print", "print", true, true},
        {"rec:preview", "preview", true, true},
        {"rec:undo", "", true, false, [&] { c.history = historyThatCan(true, false); },
         [&] { return c.history.canRedo(); }},
        {"rec:redo", "", true, false, [&] { c.history = historyThatCan(false, true); },
         [&] { return c.history.canUndo(); }},
        {"rec:delete", "", true, false, [&] { c.items[0].dataset.annotations = {line}; },
         [&] { return c.items[0].dataset.annotations.empty(); }},
        {"mark:width", "", true, false, [&] { c.markWidth = 2; }, [&] { return c.markWidth == 3; }},
        {"mark:color", "", false, false, [] {}, [&] { return c.colorPanelOpen; }},
        {"tool:line", "", false, false, [] {}, [&] { return c.tool == RecordView::Tool::line; }},
        {"tool:text", "", false, false, [] {}, [&] { return c.tool == RecordView::Tool::text; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Every row starts from the same state: select tool, both undo and redo available, the
        // line mark selected, panel closed and no flash.
        c.tool = RecordView::Tool::select;
        c.history = historyThatCan(true, true);
        c.selectedMark = line.id;
        c.colorPanelOpen = false;
        c.pressed.reset();
        row.prepare();
        const int releases = host().captureReleases;
        press(row.id);
        EXPECT_EQ(c.pressed.has_value(), row.flash);
        // A deferred command posts its work and releases mouse capture exactly once; an immediate
        // press releases nothing.
        EXPECT_EQ(host().captureReleases - releases, row.deferred ? 1 : 0);
        if (row.deferred) {
            EXPECT_TRUE(takeLog().empty()) << "ran inside the press";
            host().runPosted();
        }
        EXPECT_EQ(takeLog(), row.runs.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.runs});
        EXPECT_TRUE(row.edited());
        // Running the flash timers must leave no flash, including for rows that never set one.
        host().runDelayed();
        EXPECT_FALSE(c.pressed);
    }
}

TEST_F(RecordWindowTest, ZoomButtonsFlashAndActAtOnce) {
    press("rec:zoomIn");
    EXPECT_EQ(content().pressed, "rec:zoomIn");
    // Zoom in keeps 0.7 of the span and zoom out multiplies it by 1.4, so 0.7 becomes 0.98.
    EXPECT_NEAR(content().window.span(), 0.7, 1e-12);
    press("rec:zoomOut");
    EXPECT_NEAR(content().window.span(), 0.98, 1e-12);
    content().valueOverride = ValueRange{40, 60};
    press("rec:zoomReset");
    EXPECT_EQ(content().window, TimeWindow::full);
    EXPECT_FALSE(content().valueOverride);
    // None of the zoom presses posts work: all three act during the press.
    EXPECT_TRUE(host().posted.empty());
}

TEST_F(RecordWindowTest, ZoomingInOnceAndOutTwiceShowsTheWholeRecordUnzoomed) {
    press("rec:zoomIn");
    press("rec:zoomOut");
    // 0.98 × 1.4 = 1.372 would exceed the whole record, so the second zoom out lands on the full
    // window, and zoom out and reset both turn disabled.
    press("rec:zoomOut");
    EXPECT_EQ(content().window, TimeWindow::full);
    EXPECT_FALSE(RecordView::isZoomedInTime(content()));
    EXPECT_FALSE(RecordWindowCommands::isEnabled("rec:zoomOut", content()));
    EXPECT_FALSE(RecordWindowCommands::isEnabled("rec:zoomReset", content()));
}

TEST_F(RecordWindowTest, AFlashIsClearedOnlyByTheTimerOfTheSamePress) {
    press("rec:zoomIn");
    press("rec:zoomIn");
    ASSERT_EQ(host().delayed.size(), 2u);
    // Each press starts its own 0.15-second timer; both are taken out and run by hand to see which
    // one clears the flash.
    EXPECT_DOUBLE_EQ(host().delayed[0].first, 0.15);
    auto first = std::move(host().delayed[0].second);
    auto second = std::move(host().delayed[1].second);
    host().delayed.clear();
    const int repaints = host().repaints;
    // The first timer clears the flash and repaints once; the second finds nothing left to clear
    // and does not repaint.
    first();
    EXPECT_FALSE(content().pressed);
    EXPECT_EQ(host().repaints, repaints + 1);
    second();
    EXPECT_EQ(host().repaints, repaints + 1);

    // Another button's press takes over: the old timer leaves it alone.
    press("rec:zoomOut");
    content().pressed = "rec:zoomReset";
    // The zoom out timer still pending must not clear a flash that now belongs to another button.
    host().runDelayed();
    EXPECT_EQ(content().pressed, "rec:zoomReset");
}

TEST_F(RecordWindowTest, CommandsQueuedBeforeTheWindowClosedDoNothing) {
    watchCommands();
    press("rec:save");
    key('E', true);
    key('O', true);
    // The save press, Ctrl+E and Ctrl+O each posted one command.
    ASSERT_EQ(host().posted.size(), 3u);
    controller().closeRequested();
    takeLog();
    host().runPosted();
    host().runDelayed();
    EXPECT_TRUE(takeLog().empty());
    // The flash timer also ran after the close and left pressed as it was.
    EXPECT_EQ(content().pressed, "rec:save") << "the flash timer found the window gone";

    // Destroyed by its owner (the program quits) counts the same.
    FakeRecordWindow other({item(memoryDataset(5))}, RecordView::Source::memory(MeterModel::zvr821, start));
    other.host.open = true;
    other.controller.listBy(owner);
    // The first O has no Ctrl; the second, with Ctrl held, queues an open. Marking the host closed
    // before the queue runs stands for destruction by the owner.
    other.controller.keyDown('O');
    other.host.ctrl = true;
    other.controller.keyDown('O');
    other.host.open = false;
    other.host.runPosted();
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(RecordWindowTest, ColorPanelAndTextEditComeFirstInAPress) {
    content().colorPanelOpen = true;
    content().history = RecordViewSamples::historyThatCan(true, false);
    // The undo press first closes the open panel and still undoes.
    press("rec:undo");
    EXPECT_FALSE(content().colorPanelOpen);
    EXPECT_TRUE(content().history.canRedo()) << "undone";

    // The toggle sees the panel still open and closes it.
    content().colorPanelOpen = true;
    press("mark:color");
    EXPECT_FALSE(content().colorPanelOpen);

    // A press in the open panel picks a colour and leaves it open.
    content().colorPanelOpen = true;
    const Rect panelRect = RecordView::colorPanelRect(host().size.first);
    // Takes the last preset of the panel laid out at its rect for the current width.
    const RecordView::ColorPreset preset = RecordView::colorPanelLayout(panelRect.x, panelRect.y).presets.back();
    // XOR with 0xFFFFFF flips every bit of the 24-bit colour, so markColor surely differs from the
    // preset before the press.
    content().markColor = preset.color ^ 0xFFFFFF;
    controller().mouseDown(preset.rect.midX(), preset.rect.midY());
    EXPECT_TRUE(content().colorPanelOpen);
    EXPECT_EQ(content().markColor, preset.color);
    content().colorPanelOpen = false;

    // A press on an empty spot commits a text edit; a press on the chart commits it too, then draws.
    const ChartAnnotation mark(ChartAnnotation::Kind::text, 10, 50, 10, 50, 0x1E5AD0, 14, std::string("a"));
    content().items[0].dataset.annotations = {mark};
    content().editing = RecordView::TextEdit{mark.id, "abc", "", std::nullopt};
    const int repaints = host().repaints;
    // Half the width at y 100 is an empty spot; the press commits the edit's text and repaints
    // exactly once.
    controller().mouseDown(host().size.first / 2, 100);
    EXPECT_FALSE(content().editing);
    EXPECT_EQ(content().items[0].dataset.annotations.at(0).text, "abc") << "committed";
    EXPECT_EQ(host().repaints, repaints + 1);
    content().editing = RecordView::TextEdit{mark.id, "abcd", "", std::nullopt};
    content().tool = RecordView::Tool::line;
    const auto plot = centre(controller().plotRect());
    // With the line tool, the chart press first commits abcd and then begins a draft mark.
    controller().mouseDown(plot.x, plot.y);
    EXPECT_FALSE(content().editing);
    EXPECT_EQ(content().items[0].dataset.annotations.at(0).text, "abcd");
    EXPECT_TRUE(content().draft) << "the chart press went on to draw";
}

TEST_F(RecordWindowTest, GroupAndRowPressesSelectAndMoveTheCursor) {
    FakeRecordWindow two({groupItem(30, 1), groupItem(40, 2)},
                         RecordView::Source::memory(MeterModel::zvr821, start));
    two.host.open = true;
    auto& c = RecordWindowProbe(two.controller).state().content;
    const auto [w, h] = two.host.size;
    const auto rows = RecordView::groupRowRects(w, h, c);
    ASSERT_EQ(rows.size(), 2u);
    // Pressing 5 pixels inside group row 1 selects that group, whose table rows are measured next.
    two.controller.mouseDown(rows[1].region.x + 5, rows[1].region.y + 5);
    EXPECT_EQ(c.selected, 1);
    const auto table = RecordView::tableRowRects(w, h, c);
    ASSERT_GT(table.size(), 4u);
    // With tableTop 0, table row 4 holds record 4, so the cursor moves to 4.
    two.controller.mouseDown(table[4].region.x + 5, table[4].region.y + 5);
    EXPECT_EQ(c.cursor, 4);
}

TEST_F(RecordWindowTest, SelectingAnotherRecordResetsItsViewAndHistory) {
    FakeRecordWindow two({groupItem(30, 1), groupItem(40, 2)},
                         RecordView::Source::memory(MeterModel::zvr821, start));
    auto& s = RecordWindowProbe(two.controller).state();
    const ChartAnnotation mark(ChartAnnotation::Kind::text, 2, 50, 2, 50, 0x1E5AD0, 14, std::string("a"));
    s.content.items[0].dataset.annotations = {mark};
    const auto committed = [&] { return s.content.items[0].dataset.annotations.at(0).text == "x"; };
    s.content.history.record({});
    s.content.editing = RecordView::TextEdit{mark.id, "x", "", std::nullopt};
    s.content.window = {0.2, 0.4};
    s.content.cursor = 3;
    s.content.tableTop = 2;
    s.content.listTop = 1;
    s.content.note = "saved";
    two.controller.selectItem(0);  // the current one: nothing, not even a commit
    EXPECT_FALSE(committed());
    EXPECT_TRUE(s.content.editing);
    EXPECT_TRUE(s.content.history.canUndo());
    // Indices 2 and -1 lie outside the two groups and are ignored, leaving group 0 selected with
    // its edit still open.
    two.controller.selectItem(2);
    two.controller.selectItem(-1);
    EXPECT_EQ(s.content.selected, 0);

    // Selecting group 1 commits the open edit into group 0's mark and clears the history, time
    // window, cursor, tableTop and note, while listTop is kept.
    two.controller.selectItem(1);
    EXPECT_TRUE(committed());
    EXPECT_FALSE(s.content.editing);
    EXPECT_EQ(s.content.selected, 1);
    EXPECT_FALSE(s.content.history.canUndo());
    EXPECT_FALSE(s.content.history.canUndo());
    EXPECT_EQ(s.content.window, TimeWindow::full);
    EXPECT_FALSE(s.content.cursor);
    EXPECT_EQ(s.content.tableTop, 0);
    EXPECT_EQ(s.content.listTop, 1);
    EXPECT_TRUE(s.content.note.empty());
    ASSERT_TRUE(two.controller.shownStats());
    // The statistics now describe the 40 samples of group 1.
    EXPECT_EQ(two.controller.shownStats()->count, 40);
}

TEST_F(RecordWindowTest, DoubleClickOnTheChartResetsTheTimeWindowWithTheSelectTool) {
    const auto plot = centre(controller().plotRect());
    content().window = {0.2, 0.4};
    content().valueOverride = ValueRange{40, 50};
    content().tool = RecordView::Tool::line;
    // With the line tool the double click is taken, but the time window stays.
    EXPECT_TRUE(controller().doubleClick(plot.x, plot.y));
    EXPECT_EQ(content().window, (TimeWindow{0.2, 0.4}));

    // On a mark it is the mark's: the window stays.
    content().tool = RecordView::Tool::select;
    const auto chart = controller().chartGeometry();
    ASSERT_TRUE(chart);
    // Converts the centre back to seconds and a left-axis value, so a line mark can be placed
    // through it one second to each side.
    const double t = chart->secondsForX(plot.x);
    const double v = *chart->valueForY(plot.y, ChartAxis::left);
    content().items[0].dataset.annotations = {
        ChartAnnotation(ChartAnnotation::Kind::line, t - 1, v, t + 1, v, 0x1E5AD0, 2)};
    EXPECT_TRUE(controller().doubleClick(plot.x, plot.y));
    EXPECT_EQ(content().window, (TimeWindow{0.2, 0.4}));

    content().items[0].dataset.annotations.clear();
    EXPECT_TRUE(controller().doubleClick(plot.x, plot.y));
    // Off any mark with the select tool the time window resets to full, while valueOverride is
    // kept.
    EXPECT_EQ(content().window, TimeWindow::full);
    EXPECT_TRUE(content().valueOverride);

    // Off the chart it is a second press for the base class.
    EXPECT_FALSE(controller().doubleClick(5, 300));
    content().overlay = RecordView::Overlay::confirmClose();
    EXPECT_FALSE(controller().doubleClick(plot.x, plot.y));
}

TEST_F(RecordWindowTest, KeyTableActsInOrderWithItsConditions) {
    watchCommands();
    // F1 answers by what lies under the pointer.
    content().hovered = "axis:y";
    key(Keys::f1);
    content().hovered = "table";
    key(Keys::f1);
    content().hovered.reset();
    key(Keys::f1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"help:chart", "help:records", "help:records"}));

    // A dialog takes Esc and Enter only.
    content().overlay = RecordView::Overlay::message("t", "b");
    // Down and Ctrl+S are swallowed by the message, and Enter dismisses it.
    key(Keys::down);
    key('S', true);
    EXPECT_NE(content().overlay.messageCase(), nullptr);
    EXPECT_FALSE(content().cursor);
    key(Keys::enter);
    EXPECT_TRUE(content().overlay.isNone());

    // A text edit takes every key through its characters.
    content().editing = RecordView::TextEdit{"m", "", "", std::nullopt};
    // Delete and Down go to the edit, so no mark is deleted and nothing is logged.
    key(Keys::deleteKey);
    key(Keys::down);
    EXPECT_TRUE(takeLog().empty());
    content().editing.reset();

    // Esc dismisses the colour panel, then the mark, then the cursor.
    content().colorPanelOpen = true;
    content().selectedMark = "m";
    content().cursor = 4;
    // Three Escs take away the panel, the selected mark and the cursor in that order; the second
    // is sent with Ctrl held.
    key(Keys::escape);
    EXPECT_FALSE(content().colorPanelOpen);
    key(Keys::escape, true);
    EXPECT_FALSE(content().selectedMark);
    key(Keys::escape);
    EXPECT_FALSE(content().cursor);

    // The editing keys, seen in the marks, the clipboard and the history.
    const ChartAnnotation line(ChartAnnotation::Kind::line, 10, 50, 20, 55, 0x1E5AD0, 2);
    AnnotationClipboard clipboard;
    controller().useClipboard(clipboard);
    auto& marks = content().items[0].dataset.annotations;
    marks = {line};
    // Copy with no mark selected leaves the clipboard empty.
    key('C', true);  // no mark: nothing
    EXPECT_TRUE(clipboard.isEmpty());
    content().selectedMark = line.id;
    key('C', true);
    EXPECT_FALSE(clipboard.isEmpty()) << "copied";
    // Cut removes the copied mark, paste brings one back, Ctrl+Z undoes the paste and Ctrl+Shift+Z
    // redoes it.
    key('X', true);
    EXPECT_TRUE(marks.empty()) << "cut";
    key('V', true);
    EXPECT_EQ(marks.size(), 1u) << "pasted";
    key('Z', true);
    EXPECT_TRUE(marks.empty()) << "undone";
    key('Z', true, true);
    EXPECT_EQ(marks.size(), 1u) << "redone";
    content().selectedMark = marks[0].id;
    // The pasted mark is selected by its current id before Delete removes it.
    key(Keys::deleteKey);
    EXPECT_TRUE(marks.empty()) << "deleted";
    marks = {line};
    content().selectedMark = line.id;
    key('C');
    key('Y', true);
    EXPECT_EQ(marks.size(), 1u) << "C without Ctrl and Ctrl+Y do nothing";
    EXPECT_TRUE(takeLog().empty());

    // The deferred keys.
    key('O', true);
    key('S', true);
    key('S', true, true);
    key('E', true);
    key('P', true);
    key('P', true, true);
    key('S');
    EXPECT_TRUE(takeLog().empty());
    host().runPosted();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"open", "save", "save", "csv", "print", "preview"}));
}

TEST_F(RecordWindowTest, KeysThatNeedRecordsDoNothingWithoutThem) {
    FakeRecordWindow empty({item(memoryDataset(0))}, RecordView::Source::memory(MeterModel::zvr821, start));
    empty.host.open = true;
    empty.controller.usePrinting(std::make_unique<LoggingPrinting>(log));
    empty.host.saving = [this] { return std::make_unique<LoggingSaving>(log); };
    // Ctrl stays held for every key, navigation included. With no records all of them must do
    // nothing: no log, no cursor and no repaint.
    empty.host.ctrl = true;
    for (std::int32_t code : std::vector<std::int32_t>{'S', 'E', 'P', Keys::down, Keys::end, Keys::right})
        empty.controller.keyDown(code);
    empty.host.runPosted();
    EXPECT_TRUE(takeLog().empty());
    EXPECT_FALSE(empty.controller.state().content.cursor);
    EXPECT_EQ(empty.host.repaints, 0);
}

}}  // namespace ZVR_UNIT_ID
