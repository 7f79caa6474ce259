/*
 * Exercises typing into text marks through TextMarkEditing together with AnnotationEditing's chart
 * presses, history and deletion. A text-tool press adds an empty mark and opens an edit; each
 * typed character updates both the edit and the mark at once, while input-method compositions are
 * only shown. Ending an edit with Enter or Esc decides whether the mark stays, goes or reverts,
 * and whether one history step and a dirty flag result, by comparing the final text with the
 * starting one. Further tests cover where the input-method window is placed, commits forced by
 * presses or undo, and the unsaved-work check.
 */
#include "app/record/AnnotationEditing.h"
#include "app/record/MarkStyleEditing.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/TextMarkEditing.h"
#include "app/tests/RecordEditingSamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordEditingSamples;
using AnnotationEditing::HistoryStep;
using RecordView::Tool;

namespace {

// A text-tool press at 20 s and 60 dB: a new mark being typed.
RecordWindowState typingNewMark() {
    // The press at px(20), py(60) is 20 s and 60 dB turned into pixels by the sample geometry.
    RecordWindowState state = twoGroups();
    state.content.tool = Tool::text;
    state.content.markColor = 0x224466;
    AnnotationEditing::chartPress(state, px(20), py(60), geometry());
    return state;
}

// A record holding one text mark, and its edit begun as a double click begins it.
RecordWindowState editingExisting(const std::string& text) {
    // The mark is placed straight into the dataset, so no history step exists before the edit
    // begins.
    RecordWindowState state = twoGroups();
    state.content.items[0].dataset.annotations = {
        ChartAnnotation(ChartAnnotation::Kind::text, 20, 60, 20, 60, 0x00AA00, 14, text)};
    TextMarkEditing::beginTextEdit(state, marks(state)[0]);
    return state;
}

// Each string is one input; the cases use "\b" as backspace, "\r" as Enter and "\x1b" as Esc.
void type(RecordWindowState& state, const std::vector<std::string>& characters) {
    for (const std::string& c : characters) TextMarkEditing::charInput(state, c);
}

TEST(TextMarkEditing, TheTextToolAddsAnEmptyMarkAndTypesIt) {
    RecordWindowState state = typingNewMark();
    ASSERT_EQ(marks(state).size(), 1u);
    const ChartAnnotation& mark = marks(state)[0];
    // A new mark takes the colour set on the content, the default size of 14 and an empty, not
    // absent, text.
    ChartAnnotation expected(ChartAnnotation::Kind::text, 20, 60, 20, 60, 0x224466, 14, std::string(""));
    expectSameMark(mark, expected);
    EXPECT_EQ(state.content.selectedMark, mark.id);
    EXPECT_EQ(state.content.editing, (RecordView::TextEdit{mark.id, "", "", std::nullopt}));
    // Nothing is dirty yet, because only the end of the edit decides whether a step is recorded.
    EXPECT_FALSE(dirty(state)) << "the end of the edit decides";
}

// Backspace must remove a whole user-perceived character, and line breaks and control characters
// are dropped on input rather than stored.
TEST(TextMarkEditing, EditingKeysWorkOnWholeCharacters) {
    const std::string eAcute = "e\xCC\x81";                                     // e + combining acute
    const std::string family = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // woman ZWJ girl
    const std::string flag = "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5";                // regional J P
    const std::string thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";               // thumbs up, skin tone
    struct Case {
        const char* name;
        std::vector<std::string> input;
        std::string text;
    };
    const Case cases[] = {
        {"letters", {"a", "b", "c"}, "abc"},
        {"backspace takes the accent with its letter", {"c", "a", "f", eAcute, "\b"}, "caf"},
        {"a combining mark typed alone joins the letter before", {"e", "\xCC\x81", "\b"}, ""},
        {"an emoji sequence goes as one", {"x", family, "\b"}, "x"},
        {"a flag goes as one", {flag, "y", "\b", "\b"}, ""},
        {"a skin tone goes with its emoji", {thumb, "\b"}, ""},
        {"CJK one by one", {"\xE6\xBC\xA2", "\xE5\xAD\x97", "\b"}, "\xE6\xBC\xA2"},
        {"backspace on nothing", {"\b", "\b"}, ""},
        {"tab and line feed are dropped", {"a", "\t", "\n", "b"}, "ab"},
        {"other line breaks are dropped",
         {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9", "\x0B", "\x0C", "z"},
         "z"},
        {"other control characters are dropped", {"\x01", "\x7F", "\xC2\x9B", "q", "\x1F"}, "q"},
    };
    for (const Case& c : cases) {
        // A fresh state per case keeps one case's typing out of the next.
        RecordWindowState state = typingNewMark();
        type(state, c.input);
        ASSERT_TRUE(state.content.editing) << c.name;
        EXPECT_EQ(state.content.editing->text, c.text) << c.name;
        EXPECT_EQ(marks(state)[0].text, c.text) << c.name << ": the mark shows what is typed at once";
    }
}

TEST(TextMarkEditing, EnterWithoutTypingLeavesNoMarkAndNoStep) {
    RecordWindowState state = twoGroups();
    state.content.items[0].dataset.annotations = {line(1, 50, 2, 50)};
    state.content.selectedMark = marks(state)[0].id;
    // A colour change then undone leaves one redoable step, so the test can see that starting the
    // edit clears the redo stack.
    MarkStyleEditing::applyColor(state, 0x111111);
    AnnotationEditing::performHistory(state, HistoryStep::undo);
    // Cleared so that any later dirtiness can come only from the text edit.
    state.content.items[0].marksDirty = false;
    const auto undoBefore = state.content.history.undoStack();

    state.content.tool = Tool::text;
    AnnotationEditing::chartPress(state, px(20), py(60), geometry());
    type(state, {"\r"});
    EXPECT_FALSE(state.content.editing);
    EXPECT_EQ(marks(state).size(), 1u);
    // The empty mark was selected while typed; removing it also clears the selection.
    EXPECT_FALSE(state.content.selectedMark);
    EXPECT_EQ(state.content.history.undoStack(), undoBefore);
    EXPECT_EQ(state.content.history.canUndo(), !undoBefore.empty());
    EXPECT_FALSE(state.content.history.canRedo()) << "starting the edit recorded a snapshot";
    EXPECT_FALSE(dirty(state));
}

TEST(TextMarkEditing, TwoLettersAndEnterMakeOneSelectedMarkAndOneStep) {
    RecordWindowState state = typingNewMark();
    type(state, {"O", "K", "\r"});
    ASSERT_EQ(marks(state).size(), 1u);
    EXPECT_EQ(marks(state)[0].text, "OK");
    EXPECT_EQ(state.content.selectedMark, marks(state)[0].id);
    EXPECT_TRUE(dirty(state));
    // Creation and typing form a single step, so one undo removes the mark entirely.
    EXPECT_EQ(state.content.history.undoStack().size(), 1u);
    AnnotationEditing::performHistory(state, HistoryStep::undo);
    EXPECT_TRUE(marks(state).empty());
}

TEST(TextMarkEditing, EndingAnEditOfAnExistingMark) {
    struct Case {
        const char* name;
        std::vector<std::string> input;
        std::optional<std::string> text;  // none: the mark is gone
        bool step;
    };
    // All cases start from "ab"; only a final text that differs from "ab" records a step, so
    // deleting and retyping the same letter counts as no change.
    const Case cases[] = {
        {"two backspaces and Enter remove the mark", {"\b", "\b", "\r"}, std::nullopt, true},
        {"a letter more and Esc puts the text back", {"c", "\x1b"}, "ab", false},
        {"a letter more and Enter", {"c", "\r"}, "abc", true},
        {"Enter without a change", {"\r"}, "ab", false},
        {"removed and typed again", {"\b", "b", "\r"}, "ab", false},
        {"all removed and Esc", {"\b", "\b", "\x1b"}, "ab", false},
    };
    for (const Case& c : cases) {
        RecordWindowState state = editingExisting("ab");
        type(state, c.input);
        EXPECT_FALSE(state.content.editing) << c.name;
        if (c.text) {
            ASSERT_EQ(marks(state).size(), 1u) << c.name;
            EXPECT_EQ(marks(state)[0].text, c.text) << c.name;
        } else {
            EXPECT_TRUE(marks(state).empty()) << c.name;
            EXPECT_FALSE(state.content.selectedMark) << c.name;
        }
        EXPECT_EQ(state.content.history.undoStack().size(), c.step ? 1u : 0u) << c.name;
        EXPECT_EQ(dirty(state), c.step) << c.name;
    }
}

TEST(TextMarkEditing, CancellingAMarkThatHadNoTextChangesNothing) {
    RecordWindowState state = twoGroups();
    state.content.items[0].dataset.annotations = {
        ChartAnnotation(ChartAnnotation::Kind::text, 20, 60, 20, 60, 0, 14, std::nullopt)};
    const AnnotationList before = marks(state);
    TextMarkEditing::beginTextEdit(state, marks(state)[0]);
    type(state, {"x", "\x1b"});
    EXPECT_EQ(marks(state), before);
    EXPECT_FALSE(dirty(state));
    EXPECT_FALSE(state.content.history.canUndo());
}

TEST(TextMarkEditing, CompositionIsShownButOnlyTheResultIsStored) {
    RecordWindowState state = typingNewMark();
    type(state, {"A"});
    TextMarkEditing::imeComposition(state, "k");
    TextMarkEditing::imeComposition(state, "ka");
    EXPECT_EQ(state.content.editing->composition, "ka");
    EXPECT_EQ(marks(state)[0].text, "A") << "the composition never reaches the mark";
    TextMarkEditing::imeCommit(state, "\xE6\xBC\xA2");
    EXPECT_EQ(state.content.editing->composition, "");
    EXPECT_EQ(state.content.editing->text, "A\xE6\xBC\xA2");
    EXPECT_EQ(marks(state)[0].text, "A\xE6\xBC\xA2");

    // A composition the input method cancels ends as "" and leaves the text.
    TextMarkEditing::imeComposition(state, "ni");
    // An empty composition is how a cancelled one arrives; it must leave the committed text alone.
    TextMarkEditing::imeComposition(state, "");
    EXPECT_EQ(state.content.editing->text, "A\xE6\xBC\xA2");

    // Committing the edit during a composition keeps only what was committed.
    TextMarkEditing::imeComposition(state, "hao");
    // Committing drops the pending "hao", keeping only what the input method already committed.
    TextMarkEditing::commitTextEdit(state);
    EXPECT_FALSE(state.content.editing);
    EXPECT_EQ(marks(state)[0].text, "A\xE6\xBC\xA2");
}

TEST(TextMarkEditing, InputWithoutAnEditDoesNothing) {
    RecordWindowState state = twoGroups();
    state.content.items[0].dataset.annotations = {line(1, 50, 2, 50)};
    // A whole copy, so both marks and history can be compared after input that has no edit to act
    // on.
    const RecordWindowState before = state;
    type(state, {"a", "\r", "\x1b", "\b"});
    TextMarkEditing::imeComposition(state, "ka");
    TextMarkEditing::imeCommit(state, "x");
    TextMarkEditing::commitTextEdit(state);
    TextMarkEditing::cancelTextEdit(state);
    EXPECT_EQ(state.content.items[0].dataset.annotations, before.content.items[0].dataset.annotations);
    EXPECT_EQ(state.content.history, before.content.history);
    EXPECT_FALSE(TextMarkEditing::imeCaretPoint(state, geometry()));
}

TEST(TextMarkEditing, TheInputMethodWindowsGoBelowTheAnchorAndFollowTheZoom) {
    RecordWindowState state = typingNewMark();
    // The window point sits 4 px below the mark's anchor; with the window zoomed to 10 … 30 s, 20
    // s lands at x 300, the middle of a plot from 100 to 500.
    EXPECT_EQ(TextMarkEditing::imeCaretPoint(state, geometry()), (Point{px(20), py(60) + 4}));
    const auto zoomed = TextMarkEditing::imeCaretPoint(state, geometry(TimeWindow(0.25, 0.75)));
    EXPECT_EQ(zoomed, (Point{300, py(60) + 4})) << "20 s in the middle of 10 ... 30 s";
    // Without a geometry, or with this one whose two optional arguments are empty, no point is
    // given.
    EXPECT_FALSE(TextMarkEditing::imeCaretPoint(state, std::nullopt));
    EXPECT_FALSE(TextMarkEditing::imeCaretPoint(
        state,
        ChartGeometry(ChartPlot{100, 100, 400, 200}, 40, TimeWindow::full, std::nullopt, std::nullopt)));

    // With the mark removed under the edit there is no anchor, and typing then committing must not
    // bring the mark back.
    state.content.items[0].dataset.annotations.clear();  // the mark went away under the edit
    EXPECT_FALSE(TextMarkEditing::imeCaretPoint(state, geometry()));
    type(state, {"a"});
    TextMarkEditing::commitTextEdit(state);
    EXPECT_TRUE(marks(state).empty());
}

TEST(TextMarkEditing, APressOnTheChartCommitsAndThenActsWithTheTool) {
    RecordWindowState state = typingNewMark();
    type(state, {"h", "i"});
    // The press first commits "hi", then the text tool starts a second mark where it landed.
    AnnotationEditing::chartPress(state, px(5), py(45), geometry());
    ASSERT_EQ(marks(state).size(), 2u) << "the text tool begins the next mark";
    EXPECT_EQ(marks(state)[0].text, "hi");
    EXPECT_EQ(state.content.editing->id, marks(state)[1].id);
    EXPECT_TRUE(dirty(state));
}

TEST(TextMarkEditing, UndoDuringAnEditCommitsItAndUndoesItWhole) {
    RecordWindowState state = typingNewMark();
    type(state, {"a", "b"});
    // Undo mid-edit commits first, then undoes creation and typing together; redo brings "ab"
    // back.
    AnnotationEditing::performHistory(state, HistoryStep::undo);
    EXPECT_FALSE(state.content.editing);
    EXPECT_TRUE(marks(state).empty());
    EXPECT_TRUE(state.content.history.canRedo());
    AnnotationEditing::performHistory(state, HistoryStep::redo);
    EXPECT_EQ(marks(state).at(0).text, "ab");
}

TEST(TextMarkEditing, DeleteDoesNothingWhileTyping) {
    RecordWindowState state = typingNewMark();
    type(state, {"a"});
    AnnotationEditing::deleteSelectedMark(state);
    EXPECT_EQ(marks(state).size(), 1u);
    EXPECT_TRUE(state.content.editing);
}

TEST(TextMarkEditing, TypedTextCountsAsUnsavedWorkForTheCloseGuard) {
    struct Case {
        const char* name;
        std::vector<std::string> typed;
        std::string composition;
        bool unsaved;
    };
    // A live edit counts as unsaved when it holds typed text or a pending composition; typing then
    // erasing back to nothing does not count.
    const Case cases[] = {
        {"nothing typed", {}, "", false},
        {"a letter", {"a"}, "", true},
        {"typed and removed again", {"a", "\b"}, "", false},
        {"a composition only", {}, "ka", true},
    };
    for (const Case& c : cases) {
        RecordWindowState state = typingNewMark();
        type(state, c.typed);
        TextMarkEditing::imeComposition(state, c.composition);
        EXPECT_EQ(RecordView::hasUnsavedChanges(state.content), c.unsaved) << c.name;
    }
    RecordWindowState existing = editingExisting("ab");
    EXPECT_FALSE(RecordView::hasUnsavedChanges(existing.content)) << "an edit begun changes nothing yet";
    type(existing, {"\b"});
    EXPECT_TRUE(RecordView::hasUnsavedChanges(existing.content));
    // Once Enter ends the edit, the unsaved state comes from the item's dirty flag instead of the
    // open edit.
    type(existing, {"\r"});
    EXPECT_TRUE(RecordView::hasUnsavedChanges(existing.content)) << "now through the dirty item";
}

}  // namespace

}}  // namespace ZVR_UNIT_ID
