/*
 * Checks the annotation editing of a record window by calling press, drag update, release and
 * history steps in the order a pointer would, on sample window states. The tests cover drawing
 * lines and boxes, moving marks and Ctrl copies, resizing by corner handles and by the text grip,
 * deleting, cutting, copying and pasting, and undo and redo up to the history limit. Each test
 * then checks the marks, the selection, the dirty flag and the undo stack. Expected marks are in
 * chart units; px and py turn those units into pointer pixels.
 */
#include "app/record/AnnotationEditing.h"
#include "app/record/MarkStyleEditing.h"
#include "app/tests/RecordEditingSamples.h"
#include "core/ui/TextMeasurer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordEditingSamples;
using AnnotationEditing::HistoryStep;
using AnnotationEditing::Modifiers;
using RecordView::Tool;

namespace {

// Every text 40 pixels wide.
class FortyPixels final : public TextMeasurer {
public:
    // The size, stretch and font arguments are ignored, so every text measures the same width.
    double measureText(std::string_view, double, bool, std::string_view) override { return 40; }
};

// Each case presses at t 10, v 60. The kept cases show that the threshold is the straight-line
// distance in pixels: (6, 0) and (0, 6) keep the mark, while (3, 4) is 5 pixels away and (4, 4)
// about 5.7, and both are dropped.
TEST(AnnotationEditing, DrawnLinesAndBoxesAreKeptFromSixPixelsOn) {
    struct Case {
        Tool tool;
        double dx, dy;  // from the press to the release, pixels
        bool kept;
    };
    const Case cases[] = {
        {Tool::line, 5, 0, false}, {Tool::line, 6, 0, true}, {Tool::line, 3, 4, false},
        {Tool::box, 0, 6, true},   {Tool::box, 4, 4, false}, {Tool::box, 40, -30, true},
    };
    for (const Case& c : cases) {
        RecordWindowState state = twoGroups();
        state.content.tool = c.tool;
        // The colour and width are set before the press so that the kept mark can be checked for
        // them afterwards.
        state.content.markColor = 0x123456;
        state.content.markWidth = 3;
        const Point from{px(10), py(60)};
        AnnotationEditing::chartPress(state, from.x, from.y, geometry());
        ASSERT_TRUE(state.content.draft);
        AnnotationEditing::dragUpdate(state, from.x + c.dx, from.y + c.dy, geometry(), {}, 1000);
        EXPECT_TRUE(marks(state).empty()) << "a draft is not in the list before the release";
        AnnotationEditing::dragRelease(state, geometry());

        EXPECT_FALSE(state.content.draft);
        EXPECT_TRUE(RecordWindowDrag::isIdle(state.drag));
        // The message prints the case's pixel offsets, so a failure names the case.
        ASSERT_EQ(marks(state).size(), c.kept ? 1u : 0u) << c.dx << "," << c.dy;
        EXPECT_EQ(state.content.history.canUndo(), c.kept);
        EXPECT_EQ(dirty(state), c.kept);
        if (!c.kept) continue;
        const ChartAnnotation& mark = marks(state)[0];
        EXPECT_EQ(mark.kind, c.tool == Tool::line ? ChartAnnotation::Kind::line : ChartAnnotation::Kind::box);
        EXPECT_EQ(state.content.selectedMark, mark.id);
        EXPECT_DOUBLE_EQ(mark.t0, 10);
        EXPECT_DOUBLE_EQ(mark.v0, 60);
        // The expectations show 10 pixels per time unit and 5 per value unit, with y growing
        // downward: (40, -30) ends at t 14 and v 66.
        EXPECT_DOUBLE_EQ(mark.t1, 10 + c.dx / 10);
        EXPECT_DOUBLE_EQ(mark.v1, 60 - c.dy / 5);
        EXPECT_EQ(mark.color, 0x123456u);
        EXPECT_EQ(mark.width, 3);
        // Undoing the only step removes the drawn mark, and the selection must go with it.
        AnnotationEditing::performHistory(state, HistoryStep::undo);
        EXPECT_TRUE(marks(state).empty());
        EXPECT_FALSE(state.content.selectedMark) << "the undone mark cannot stay selected";
    }
}

// The pointer goes to t 60 and v 20, but the end is held at t 40 and v 40, the plot's right and
// lower edges in these samples.
TEST(AnnotationEditing, DrawingStopsAtThePlotEdge) {
    RecordWindowState state = twoGroups();
    state.content.tool = Tool::line;
    drag(state, {px(30), py(50)}, {{px(60), py(20)}});
    ASSERT_EQ(marks(state).size(), 1u);
    EXPECT_DOUBLE_EQ(marks(state)[0].t1, 40);
    EXPECT_DOUBLE_EQ(marks(state)[0].v1, 40);
}

TEST(AnnotationEditing, APressWithoutMovingSelectsAndLeavesTheHistoryButLosesTheRedo) {
    // Builds a history that holds only a redo: one colour change is made and undone, then the
    // dirty flag is cleared. This lets the later press be seen to drop the redo without adding an
    // undo step or dirtying the record.
    RecordWindowState state = withMark(line(10, 50, 20, 50));
    MarkStyleEditing::applyColor(state, 0xFF0000);  // select nothing: only the colour of new marks
    EXPECT_FALSE(state.content.history.canUndo());
    state.content.selectedMark = marks(state)[0].id;
    MarkStyleEditing::applyColor(state, 0xFF0000);
    AnnotationEditing::performHistory(state, HistoryStep::undo);
    ASSERT_TRUE(state.content.history.canRedo());
    state.content.items[0].marksDirty = false;
    const AnnotationList before = marks(state);

    // A drag whose only point is the press point amounts to a click on the middle of the line at t
    // 15.
    drag(state, {px(15), py(50)}, {{px(15), py(50)}});
    EXPECT_EQ(state.content.selectedMark, marks(state)[0].id);
    EXPECT_EQ(marks(state), before);
    EXPECT_FALSE(state.content.history.canUndo());
    EXPECT_FALSE(state.content.history.canRedo()) << "recording the press snapshot forgot the redo";
    EXPECT_FALSE(dirty(state));
}

// Each case presses on the line at t 15, v 50, and the mark moves by the last point's offset from
// the press, not by the sum of the steps. With Shift, only the larger axis counts: (3, 1) gives a
// horizontal move and (1, 5) a vertical one. A move upward stops when the line reaches v 80 (30
// rather than 45), but a move to the right is not held to the plot, so the line may end past t 40.
TEST(AnnotationEditing, MovesFollowThePointerFromThePressAndAreOneUndoStep) {
    struct Case {
        const char* name;
        std::vector<Point> path;
        Modifiers modifiers;
        double dt, dv;  // of the mark at the release
    };
    const Point press{px(15), py(50)};
    const Case cases[] = {
        {"free", {{px(17), py(52)}, {px(18), py(53)}}, {}, 3, 3},
        {"shift, horizontal larger", {{px(18), py(51)}}, {true, false}, 3, 0},
        {"shift turns vertical once that is larger",
         {{px(16), py(51)}, {px(16), py(55)}},
         {true, false},
         0,
         5},
        {"above the plot stops at its top", {{px(15), py(95)}}, {}, 0, 30},
        {"beyond the plot's right still follows", {{px(55), py(50)}}, {}, 40, 0},
    };
    for (const Case& c : cases) {
        RecordWindowState state = withMark(line(10, 50, 20, 50));
        AnnotationEditing::chartPress(state, press.x, press.y, geometry());
        for (const Point& p : c.path)
            AnnotationEditing::dragUpdate(state, p.x, p.y, geometry(), c.modifiers, 1000);
        AnnotationEditing::dragRelease(state, geometry());
        ASSERT_EQ(marks(state).size(), 1u) << c.name;
        expectSameMark(marks(state)[0], line(10, 50, 20, 50).translated(c.dt, c.dv), c.name);
        EXPECT_TRUE(dirty(state)) << c.name;
        // However many updates a move has, it is recorded as one undo step.
        EXPECT_EQ(state.content.history.undoStack().size(), 1u) << c.name;
        AnnotationEditing::performHistory(state, HistoryStep::undo);
        EXPECT_EQ(marks(state)[0].t0, 10) << c.name;
    }
}

TEST(AnnotationEditing, CtrlDuringAMoveDragsACopyThatGoesWhenCtrlIsReleased) {
    const ChartAnnotation original = box(10, 50, 20, 60);
    RecordWindowState state = withMark(original);
    // The press lands on the box's top edge at t 15, v 60.
    AnnotationEditing::chartPress(state, px(15), py(60), geometry());
    AnnotationEditing::dragUpdate(state, px(17), py(60), geometry(), {}, 1000);
    EXPECT_EQ(marks(state)[0].t0, 12);

    // Pressing Ctrl at t 18 moves the original back and starts a copy that takes the whole offset
    // from the press: 10 + 3 = 13.
    AnnotationEditing::dragUpdate(state, px(18), py(60), geometry(), {false, true}, 1000);
    ASSERT_EQ(marks(state).size(), 2u);
    EXPECT_EQ(marks(state)[0], original) << "the original goes back to its press position";
    const ChartAnnotation& copy = marks(state)[1];
    EXPECT_NE(copy.id, original.id);
    EXPECT_EQ(state.content.selectedMark, copy.id);
    EXPECT_EQ(copy.t0, 13);

    // Releasing Ctrl at t 19 drops the copy, and the original follows the pointer again: 10 + 4 =
    // 14.
    AnnotationEditing::dragUpdate(state, px(19), py(60), geometry(), {}, 1000);
    ASSERT_EQ(marks(state).size(), 1u) << "releasing Ctrl removes the copy";
    EXPECT_EQ(marks(state)[0].t0, 14);
    EXPECT_EQ(state.content.selectedMark, original.id);

    // Pressing Ctrl again at t 20 makes a new copy at 15, and the release keeps it.
    AnnotationEditing::dragUpdate(state, px(20), py(60), geometry(), {false, true}, 1000);
    AnnotationEditing::dragRelease(state, geometry());
    ASSERT_EQ(marks(state).size(), 2u);
    EXPECT_EQ(marks(state)[1].t0, 15);
    // The whole drag, copies included, is one undo step, and undoing it leaves only the untouched
    // original.
    EXPECT_EQ(state.content.history.undoStack().size(), 1u);
    AnnotationEditing::performHistory(state, HistoryStep::undo);
    EXPECT_EQ(marks(state), AnnotationList{original});
}

// Box(10, 50, 20, 60) has handles 0 to 3 at its corners (t0 v0, t1 v0, t1 v1, t0 v1), and each
// handle moves only its own t and v. Ends past the plot are held to its edges: handle 2 stops at t
// 40 and v 80, and handle 3 stops at t 0.
TEST(AnnotationEditing, HandlesMoveTheirOwnCoordinatesAndStopAtThePlotEdge) {
    struct Case {
        int handle;
        Point grab, to;
        ChartAnnotation expected;
    };
    const Case cases[] = {
        {0, {px(10), py(50)}, {px(5), py(45)}, box(5, 45, 20, 60)},
        {1, {px(20), py(50)}, {px(25), py(55)}, box(10, 55, 25, 60)},
        {2, {px(20), py(60)}, {px(60), py(90)}, box(10, 50, 40, 80)},
        {3, {px(10), py(60)}, {px(-5), py(62)}, box(0, 50, 20, 62)},
    };
    for (const Case& c : cases) {
        RecordWindowState state = withMark(box(10, 50, 20, 60));
        AnnotationEditing::chartPress(state, c.grab.x, c.grab.y, geometry());
        ASSERT_EQ(state.drag, (RecordWindowDrag::Drag{RecordWindowDrag::Resize{0, c.handle}})) << c.handle;
        AnnotationEditing::dragUpdate(state, c.to.x, c.to.y, geometry(), {}, 1000);
        AnnotationEditing::dragRelease(state, geometry());
        ChartAnnotation expected = c.expected;
        // The expected mark takes the stored mark's id, so the comparison checks everything but
        // the id.
        expected.id = marks(state)[0].id;
        EXPECT_EQ(marks(state)[0], expected) << c.handle;
        EXPECT_EQ(state.content.history.undoStack().size(), 1u);
    }
}

TEST(AnnotationEditing, TheTextGripSetsSizeAndStretch) {
    ChartAnnotation text(ChartAnnotation::Kind::text, 20, 60, 20, 60, 0, 14, std::string("Hi"));
    RecordWindowState state = withMark(text);
    FortyPixels measurer;
    state.textBoxes = TextMarkBoxMemo(&measurer);  // a box 50 wide at stretch 1
    // The grip is found for a box 50 wide, the width the measurer above leads to.
    const auto grip = ChartAnnotationHit::textGripPoint(text, geometry(), 50, 22.4);
    ASSERT_TRUE(grip);
    AnnotationEditing::chartPress(state, grip->x, grip->y, geometry());
    const auto* resize = std::get_if<RecordWindowDrag::TextResize>(&state.drag);
    ASSERT_TRUE(resize);
    // The base records the text size of 14, a stretch of 1 and the measured width of 40 at the
    // press.
    EXPECT_EQ(resize->base, (ChartTextResize::Base{14, 1, 40}));
    EXPECT_EQ(resize->anchorX, px(20));
    EXPECT_EQ(resize->anchorY, py(60));

    // Free: 48 pixels up give size 30; 45 right give (90 - 10) / (40 × 30 / 14) as stretch.
    AnnotationEditing::dragUpdate(state, px(20) + 45, py(60) - 48, geometry(), {}, 1000);
    EXPECT_DOUBLE_EQ(marks(state)[0].width, 30);
    // 80 / (40 × 30 / 14) is 80 / 85.71, about 0.933.
    EXPECT_NEAR(marks(state)[0].stretch, 80 / (40.0 * 30 / 14), 1e-12);
    // Proportional keeps the stretch of the press.
    AnnotationEditing::dragUpdate(state, px(20) + 45, py(60) - 48, geometry(), {true, false}, 1000);
    // At the same pointer position, the proportional drag puts the stretch back to 1 and still
    // grows the size past 14.
    EXPECT_EQ(marks(state)[0].stretch, 1);
    EXPECT_GT(marks(state)[0].width, 14);
    AnnotationEditing::dragRelease(state, geometry());
    EXPECT_TRUE(dirty(state));
    EXPECT_EQ(state.content.history.undoStack().size(), 1u);
}

TEST(AnnotationEditing, DeleteAndCutRemoveTheSelectedMarkAsOneStep) {
    for (const bool cut : {false, true}) {
        RecordWindowState state = withMark(line(10, 50, 20, 50));
        AnnotationClipboard clipboard;
        // With nothing selected, delete changes nothing and leaves no undo step.
        AnnotationEditing::deleteSelectedMark(state);
        EXPECT_EQ(marks(state).size(), 1u) << "nothing is selected";
        state.content.selectedMark = marks(state)[0].id;
        if (cut)
            AnnotationEditing::cutSelectedMark(state, clipboard);
        else
            AnnotationEditing::deleteSelectedMark(state);
        EXPECT_TRUE(marks(state).empty());
        EXPECT_FALSE(state.content.selectedMark);
        EXPECT_TRUE(dirty(state));
        // Cut puts the removed mark on the clipboard, while delete leaves the clipboard empty.
        EXPECT_EQ(clipboard.items().size(), cut ? 1u : 0u);
        AnnotationEditing::performHistory(state, HistoryStep::undo);
        EXPECT_EQ(marks(state).size(), 1u);
    }
}

// Each paste goes into the selected record, item 1, moved one step of 12 pixels further than the
// previous paste. It switches the tool to select, selects the newest paste and adds one undo step.
// Only the receiving record becomes dirty, and the source record keeps its mark.
TEST(AnnotationEditing, MarksCopiedInOneRecordPasteIntoAnotherWithNewIdsOneOffsetFurtherEachTime) {
    AnnotationClipboard clipboard;
    const ChartAnnotation original = line(10, 50, 20, 60);
    RecordWindowState first = withMark(original);
    first.content.selectedMark = original.id;
    AnnotationEditing::copySelectedMark(first, clipboard);

    RecordWindowState second = twoGroups();
    second.content.selected = 1;
    second.content.tool = Tool::box;
    AnnotationEditing::paste(second, clipboard, geometry());
    AnnotationEditing::paste(second, clipboard, geometry());
    const AnnotationList& pasted = second.content.items[1].dataset.annotations;
    ASSERT_EQ(pasted.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Paste i moves by 12 × (i + 1) pixels: the first by 1.2 in time and -2.4 in value, the
        // second by 2.4 and -4.8.
        const double pixels = 12.0 * static_cast<double>(i + 1);
        EXPECT_NE(pasted[i].id, original.id);
        expectSameMark(pasted[i], original.translated(pixels / 10, -pixels / 5));
    }
    EXPECT_NE(pasted[0].id, pasted[1].id);
    EXPECT_EQ(second.content.selectedMark, pasted[1].id);
    EXPECT_EQ(second.content.tool, Tool::select);
    EXPECT_TRUE(dirty(second, 1));
    EXPECT_FALSE(dirty(second, 0));
    EXPECT_EQ(second.content.history.undoStack().size(), 2u);
    EXPECT_EQ(marks(first), AnnotationList{original}) << "the source record keeps its mark";

    // Copying again starts the count over, so the next paste is again one 12-pixel step (1.2 in
    // time) from the copied mark.
    AnnotationEditing::copySelectedMark(first, clipboard);
    AnnotationEditing::paste(first, clipboard, geometry());
    EXPECT_NEAR(marks(first)[1].t0, original.t0 + 1.2, 1e-9) << "a new copy starts again at one offset";
}

// Three refusals: an empty clipboard, no geometry, and a record whose chart has a single point.
// None of them adds a mark, and the paste count stays 0, so a refused paste does not advance the
// offset.
TEST(AnnotationEditing, PasteNeedsAChartOfTwoPointsAClipboardAndAGeometry) {
    AnnotationClipboard clipboard;
    RecordWindowState state = twoGroups();
    AnnotationEditing::paste(state, clipboard, geometry());
    EXPECT_TRUE(marks(state).empty());

    clipboard.copy({line(1, 50, 2, 50)});
    AnnotationEditing::paste(state, clipboard, std::nullopt);
    EXPECT_TRUE(marks(state).empty());

    RecordWindowState single;
    single.content = RecordViewSamples::memoryContent({1});
    AnnotationEditing::paste(single, clipboard, geometry());
    EXPECT_TRUE(marks(single).empty());
    EXPECT_EQ(clipboard.pasteCount(), 0);
}

TEST(AnnotationEditing, TheProcessHasOneClipboard) {
    // Two calls give the same address, so the whole process shares one clipboard.
    EXPECT_EQ(&AnnotationEditing::sharedClipboard(), &AnnotationEditing::sharedClipboard());
}

TEST(AnnotationEditing, UndoAndRedoAcrossTheHistoryLimit) {
    RecordWindowState state = withMark(line(10, 50, 20, 50));
    state.content.selectedMark = marks(state)[0].id;
    // Colours 1 to 55 make 55 steps, of which the history keeps only the newest 50.
    for (std::uint32_t i = 1; i <= 55; ++i) MarkStyleEditing::applyColor(state, i);
    EXPECT_EQ(state.content.history.undoStack().size(), 50u);

    int undone = 0;
    while (state.content.history.canUndo()) {
        AnnotationEditing::performHistory(state, HistoryStep::undo);
        ++undone;
    }
    EXPECT_EQ(undone, 50);
    // Undoing all 50 kept steps stops at colour 5, the colour set by the newest of the dropped
    // steps.
    EXPECT_EQ(marks(state)[0].color, 5u) << "the five oldest steps fell off the history";
    EXPECT_TRUE(dirty(state)) << "an undo never makes the record clean";
    // An undo with nothing left to undo changes nothing.
    AnnotationEditing::performHistory(state, HistoryStep::undo);
    EXPECT_EQ(marks(state)[0].color, 5u);

    int redone = 0;
    while (state.content.history.canRedo()) {
        AnnotationEditing::performHistory(state, HistoryStep::redo);
        ++redone;
    }
    // All 50 undone steps come back, ending at colour 55, with the undo stack full again.
    EXPECT_EQ(redone, 50);
    EXPECT_EQ(marks(state)[0].color, 55u);
    EXPECT_TRUE(state.content.history.canUndo());
}

TEST(AnnotationEditing, ToolsByNameAndADrawingToolDropsTheSelection) {
    RecordWindowState state = withMark(line(1, 50, 2, 50));
    state.content.selectedMark = marks(state)[0].id;
    // An unknown name leaves the tool at select, and a select tool does not drop the selected
    // mark.
    AnnotationEditing::selectTool(state, "pen");
    EXPECT_EQ(state.content.tool, Tool::select);
    AnnotationEditing::selectTool(state, "select");
    EXPECT_TRUE(state.content.selectedMark);
    AnnotationEditing::selectTool(state, "box");
    EXPECT_EQ(state.content.tool, Tool::box);
    EXPECT_FALSE(state.content.selectedMark);
}

TEST(AnnotationEditing, APressOnNoMarkStartsAChartDragAndDropsTheSelection) {
    RecordWindowState state = withMark(line(1, 50, 2, 50));
    state.content.selectedMark = marks(state)[0].id;
    // A press on the empty part of the plot drops the selection and starts a chart drag from the
    // press's x, which the navigation code owns.
    AnnotationEditing::chartPress(state, px(30), py(70), geometry());
    EXPECT_FALSE(state.content.selectedMark);
    EXPECT_EQ(state.drag, (RecordWindowDrag::Drag{RecordWindowDrag::Chart{px(30), false}}));
    // False from update and release means the editing code leaves that drag alone and records
    // nothing.
    EXPECT_FALSE(AnnotationEditing::dragUpdate(state, px(31), py(70), geometry(), {}, 1000));
    EXPECT_FALSE(AnnotationEditing::dragRelease(state, geometry())) << "navigation ends its own drags";
    EXPECT_FALSE(state.content.history.canUndo());
}

TEST(AnnotationEditing, ADragWhoseMarkIsGoneChangesNothing) {
    RecordWindowState state = withMark(line(10, 50, 20, 50));
    AnnotationEditing::chartPress(state, px(15), py(50), geometry());
    state.content.items[0].dataset.annotations.clear();
    // The update still reports the drag as handled, yet it makes no mark again once the pressed
    // mark is gone.
    EXPECT_TRUE(AnnotationEditing::dragUpdate(state, px(18), py(50), geometry(), {}, 1000));
    EXPECT_TRUE(marks(state).empty());
}

}  // namespace

}}  // namespace ZVR_UNIT_ID
