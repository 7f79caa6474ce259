/*
 * Tests the bounded undo/redo history of annotation lists, the clipboard that pastes copies at
 * growing offsets with fresh ids, and the empty edit state. The history stores whole lists. Record
 * pushes the list as it stood before a change. Undo trades the caller's current list for the
 * newest stored one and keeps the current list on the redo stack, and redo does the reverse.
 */
#include "core/chart/AnnotationClipboard.h"
#include "core/chart/AnnotationHistory.h"
#include "core/chart/ChartEditState.h"

#include <gtest/gtest.h>

#include <set>

namespace { namespace ZVR_UNIT_ID {

using Kind = ChartAnnotation::Kind;

// A one-mark list told apart by its time.
AnnotationList marks(double t) { return {ChartAnnotation("m", Kind::line, t, 50, t + 1, 60, 0xFF0000, 2)}; }
// A, B, C and X differ only in their time, so each equality check shows which snapshot came back.
const AnnotationList A = marks(1), B = marks(2), C = marks(3), X = marks(9);

TEST(AnnotationHistory, LimitIsAtLeastOne) {
    // A limit below one is raised to one; the shared editing limit is 50.
    EXPECT_EQ(AnnotationHistory(0).limit(), 1);
    EXPECT_EQ(AnnotationHistory(-3).limit(), 1);
    EXPECT_EQ(AnnotationHistory(ChartEditing::historyLimit).limit(), 50);
}

TEST(AnnotationHistory, DropsTheOldestPastTheLimit) {
    AnnotationHistory h(2);
    h.record(A);
    h.record(B);
    h.record(C);
    EXPECT_EQ(h.undoStack(), (std::vector<AnnotationList>{B, C}));

    // Undo all the way, then redo all the way: nothing past the limit returns.
    AnnotationList current = X;
    std::vector<AnnotationList> restored;
    // Undo from X returns C and then B, leaving X and C on the redo stack; redo then walks forward
    // to X and refills the undo stack with B and C.
    while (auto back = h.undo(current)) {
        restored.push_back(*back);
        current = *back;
    }
    EXPECT_EQ(restored, (std::vector<AnnotationList>{C, B}));
    EXPECT_EQ(current, B);
    while (auto forward = h.redo(current)) current = *forward;
    EXPECT_EQ(current, X);
    EXPECT_EQ(h.undoStack(), (std::vector<AnnotationList>{B, C}));
    EXPECT_FALSE(h.canRedo());
}

TEST(AnnotationHistory, LimitOfFiftyKeepsTheNewestFifty) {
    AnnotationHistory h(ChartEditing::historyLimit);
    for (int i = 0; i < 60; ++i) h.record(marks(i));
    ASSERT_EQ(h.undoStack().size(), 50u);
    EXPECT_EQ(h.undoStack().front(), marks(10));
    EXPECT_EQ(h.undoStack().back(), marks(59));
}

TEST(AnnotationHistory, UndoAndRedoSwapTheCurrentList) {
    AnnotationHistory h(5);
    h.record(B);
    h.record(C);
    // Undo hands back the top, C, and saves X for redo; redo from C returns X and puts C back on
    // top.
    EXPECT_EQ(h.undo(X), C);
    EXPECT_EQ(h.undoStack(), (std::vector<AnnotationList>{B}));
    EXPECT_EQ(h.redoStack(), (std::vector<AnnotationList>{X}));
    EXPECT_EQ(h.redo(C), X);
    EXPECT_EQ(h.undoStack(), (std::vector<AnnotationList>{B, C}));
    EXPECT_TRUE(h.redoStack().empty());

    EXPECT_TRUE(h.undo(X));
    h.record(A);  // a new change after an undo forgets the redo
    EXPECT_FALSE(h.canRedo());
    EXPECT_FALSE(h.redo(X));
}

TEST(AnnotationHistory, UndoOnEmptyChangesNothing) {
    AnnotationHistory h(5);
    EXPECT_FALSE(h.undo(X));
    EXPECT_FALSE(h.canRedo());
    // An undo with nothing stored leaves the history equal to a fresh one with the same limit.
    EXPECT_EQ(h, AnnotationHistory(5));
}

TEST(AnnotationHistory, DiscardIfUnchangedComparesEveryField) {
    AnnotationList two = {A[0], B[0]};
    AnnotationList recolored = two;
    recolored[1].color = 0x00FF00;
    AnnotationList renamed = two;
    renamed[0].id = "other";
    const AnnotationList swapped = {B[0], A[0]};
    const AnnotationList shorter = {A[0]};

    // Each variant differs from two in one respect only: a color, an id, the order or the length.
    // None of them may be discarded as unchanged.
    for (const auto& changed : {recolored, renamed, swapped, shorter}) {
        AnnotationHistory h(5);
        h.record(two);
        EXPECT_FALSE(h.discardIfUnchanged(changed));
        EXPECT_EQ(h.undoStack().size(), 1u);
    }
    AnnotationHistory h(5);
    EXPECT_FALSE(h.discardIfUnchanged(two));
    h.record(A);
    // Undoing from B empties the undo stack. Recording two then clears the redo stack, and since
    // two is now the top snapshot, an unchanged two is discarded and nothing is left to undo.
    EXPECT_TRUE(h.undo(B));
    h.record(two);
    ASSERT_FALSE(h.canRedo());
    EXPECT_TRUE(h.discardIfUnchanged(two));
    EXPECT_FALSE(h.canUndo());
}

TEST(AnnotationHistory, ClearKeepsTheLimitAndRemapKeepsTheOrder) {
    AnnotationHistory h(3);
    h.record(A);
    h.record(B);
    ASSERT_TRUE(h.undo(C));
    // After record A, record B and undo(C), the undo stack holds A and the redo stack holds C;
    // remap moves each by 100, so marks(1) becomes marks(101) and marks(3) becomes marks(103).
    const AnnotationHistory moved = h.remap([](const ChartAnnotation& m) { return m.translated(100, 0); });
    EXPECT_EQ(moved.limit(), 3);
    EXPECT_EQ(moved.undoStack(), (std::vector<AnnotationList>{marks(101)}));
    EXPECT_EQ(moved.redoStack(), (std::vector<AnnotationList>{marks(103)}));

    h.clear();
    EXPECT_FALSE(h.canUndo());
    EXPECT_FALSE(h.canRedo());
    EXPECT_EQ(h.limit(), 3);
}

TEST(AnnotationClipboard, EachPasteMovesOneOffsetFurtherWithNewIds) {
    AnnotationClipboard clipboard;
    // The offset ignores the annotation and always gives 2 and -1; the nth paste shifts by n times
    // that offset.
    const auto offset = [](const ChartAnnotation&) { return AnnotationClipboard::Offset{2, -1}; };
    EXPECT_TRUE(clipboard.isEmpty());
    EXPECT_TRUE(clipboard.paste(offset).empty());
    EXPECT_EQ(clipboard.pasteCount(), 0);

    const ChartAnnotation first("one", Kind::box, 10, 40, 20, 60, 0xC81E1E, 3);
    const ChartAnnotation second("two", Kind::text, 5, 70, 5, 70, 0x0000FF, 18, "Note", ChartAxis::right, 1.5);
    clipboard.copy({first, second});

    std::set<std::string> ids{"one", "two"};
    for (int n = 1; n <= 2; ++n) {
        const AnnotationList pasted = clipboard.paste(offset);
        ASSERT_EQ(pasted.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const ChartAnnotation& source = i == 0 ? first : second;
            ChartAnnotation expected = source.translated(2.0 * n, -1.0 * n);
            expected.id = pasted[i].id;
            EXPECT_EQ(pasted[i], expected);
            // Every pasted id must be new, differing from the sources and from all earlier pastes.
            EXPECT_TRUE(ids.insert(pasted[i].id).second) << "id reused: " << pasted[i].id;
        }
        EXPECT_EQ(clipboard.pasteCount(), n);
    }
    EXPECT_EQ(clipboard.items(), (AnnotationList{first, second}));

    clipboard.copy({first});
    EXPECT_EQ(clipboard.pasteCount(), 0);
    const AnnotationList again = clipboard.paste(offset);
    // A new copy resets the count, so the first paste is shifted once: 10 plus 2 gives 12.
    EXPECT_EQ(again[0].t0, 12);
}

TEST(ChartEditState, NoneHasEveryFlagClear) {
    EXPECT_EQ(ChartEditState::none, (ChartEditState{false, false, false, false}));
    EXPECT_NE(ChartEditState::none, (ChartEditState{false, false, false, true}));
}

}}  // namespace ZVR_UNIT_ID
