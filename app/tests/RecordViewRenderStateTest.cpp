/*
 * Checks how renderTestRecordContent and its helpers build a RecordView::Content from render-test
 * arguments. The content is either memory groups copied from the simulated meter's demo memory, a
 * live log of two segments, or a file record with a chosen signature state, with selection, zoom,
 * scroll, highlight, overlay, colour and mark options laid over it. The cases show that --live
 * takes precedence over --file, that out-of-range numbers are held to the record and that
 * unreadable ones fall back to defaults. English texts are booted before each test because sample
 * mark text follows the language.
 */
#include "app/render/RecordViewRenderState.h"

#include "app/record/RecordViewSelection.h"
#include "app/render/MainViewRenderState.h"
#include "app/tests/TestTexts.h"
#include "core/chart/HSVColor.h"
#include "serial/SimulatedMeter.h"

#include <gtest/gtest.h>

#include <limits>

namespace { namespace ZVR_UNIT_ID {

using namespace RenderTest;
using RecordView::Content;

class RecordViewRenderStateTest : public testing::Test {
protected:
    void SetUp() override { TestTexts::bootEnglish(); }
    static Content content(const Arguments& arguments) { return renderTestRecordContent(arguments); }
};

// Counts below the demo's three, or unreadable ones, keep the demo. More groups copy demo groups,
// group 4 copying the first, and numbering runs from 1. A count near the 64-bit maximum stops at
// maxRenderGroups.
TEST_F(RecordViewRenderStateTest, GroupsAreTheDemoMemoryOrCopiesOfIt) {
    const auto demo = SimulatedMeter::demoMemory();
    ASSERT_EQ(demo.size(), 3u);
    EXPECT_EQ(renderTestGroups({"--groups", "2"}), demo);
    EXPECT_EQ(renderTestGroups({"--groups", "x"}), demo);
    const auto seven = renderTestGroups({"--groups", "7"});
    ASSERT_EQ(seven.size(), 7u);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(seven[static_cast<std::size_t>(k)].index, k + 1);
    EXPECT_EQ(seven[3].values, demo[0].values);
    EXPECT_EQ(seven[3].start, demo[0].start);
    EXPECT_EQ(renderTestGroups({"--groups", "9223372036854775807"}).size(),
              static_cast<std::size_t>(maxRenderGroups));

    const Content memory = content({"--groups", "7"});
    ASSERT_EQ(memory.items.size(), 7u);
    EXPECT_EQ(memory.items[6].groupIndex, 7);
    EXPECT_TRUE(memory.source.memory());
    EXPECT_EQ(memory.skipped, 0);
}

// --live wins over --file and takes the close overlay, and --saved marks only the first segment;
// the second segment is C-weighted.
TEST_F(RecordViewRenderStateTest, LiveWinsOverFileAndFileOptionsDoNotTouchMemory) {
    const Content live = content({"--live", "--file", "--saved", "--overlay", "close"});
    ASSERT_TRUE(live.source.live());
    ASSERT_EQ(live.items.size(), 2u);
    EXPECT_EQ(live.items[0].dataset.records.size(), 540u);
    EXPECT_EQ(live.items[1].dataset.records.size(), 300u);
    EXPECT_EQ(live.items[0].segmentIndex, 1);
    EXPECT_EQ(live.items[1].segmentIndex, 2);
    EXPECT_EQ(live.items[0].savedPath, "D:\\x.rvq");
    EXPECT_FALSE(live.items[1].savedPath);
    EXPECT_EQ(live.items[1].dataset.weighting, FrequencyWeighting::c);
    EXPECT_TRUE(live.overlay.isConfirmClose());
    // The 60-second gap after sample 299, the jitter of 4 ms steps, and the second segment 9 dB up.
    const auto& first = live.items[0].dataset.records;
    EXPECT_NEAR(first[300].time - first[299].time, 61 - 0.004 * (299 % 3), 1e-6);
    EXPECT_EQ(*live.items[1].dataset.records[0].value, *syntheticTrend(601)[600] + 9);

    // A memory content gets no overlay from --overlay close.
    const Content memory = content({"--sig", "failed", "--overlay", "close", "--saved"});
    EXPECT_TRUE(memory.source.memory());
    EXPECT_TRUE(memory.overlay.isNone());
}

// --sig values match case-sensitively, so "Failed" leaves the signature valid. Without --file-name
// the item takes the dataset's suggested name plus ".rvq". The path joins a fixed folder with that
// name, and the item counts as saved there and has no group index.
TEST_F(RecordViewRenderStateTest, FileRecordWithItsSignatureState) {
    struct Case {
        Arguments arguments;
        SignedJSON::Verification verification;
        std::string fileName;  // empty: the name the dataset suggests
    };
    const std::string named = "North Gate pile driving \u5317\u9580 2025-03-14.rvq";
    for (const Case& c : {Case{{"--file"}, SignedJSON::Verification::valid, ""},
                          Case{{"--file", "--sig", "failed"}, SignedJSON::Verification::failed, ""},
                          Case{{"--file", "--sig", "missing"}, SignedJSON::Verification::missing, ""},
                          Case{{"--file", "--sig", "Failed"}, SignedJSON::Verification::valid, ""},
                          Case{{"--file", "--file-name", named}, SignedJSON::Verification::valid, named}}) {
        const Content file = content(c.arguments);
        ASSERT_TRUE(file.source.file());
        EXPECT_EQ(file.source.file()->verification, c.verification);
        ASSERT_EQ(file.items.size(), 1u);
        const auto& item = file.items[0];
        EXPECT_EQ(item.fileName, c.fileName.empty() ? item.dataset.suggestedFileName() + ".rvq" : c.fileName);
        EXPECT_EQ(file.source.file()->path, "C:\\Users\\Public\\Documents\\" + *item.fileName);
        EXPECT_EQ(item.savedPath, file.source.file()->path);
        EXPECT_FALSE(item.groupIndex);
    }
}

// --group counts from 1 and clamps to the three groups, so 9 gives index 2, and 0 or the minimum
// gives 0. Zoom ends are reordered and clamped to 0 to 1, and equal ends widen by minSpan,
// downward when they sit at 1. A pair written with a space is unreadable and gives the whole
// record. Negative scroll offsets become 0.
TEST_F(RecordViewRenderStateTest, SelectionZoomAndScrollAreHeldToTheRecord) {
    struct Case {
        Arguments arguments;
        std::int64_t selected;
        TimeWindow window;
    };
    const double tiny = TimeWindow::minSpan;
    for (const Case& c : {
             Case{{"--group", "9"}, 2, TimeWindow::full},
             Case{{"--group", "0"}, 0, TimeWindow::full},
             Case{{"--group", "-9223372036854775808"}, 0, TimeWindow::full},
             Case{{"--group", "2", "--zoom", "0.8,0.2"}, 1, {0.2, 0.8}},
             Case{{"--zoom", "-1,2"}, 0, TimeWindow::full},
             Case{{"--zoom", "0.5,0.5"}, 0, {0.5, 0.5 + tiny}},
             Case{{"--zoom", "1,3"}, 0, {1 - tiny, 1}},
             Case{{"--zoom", "0.2, 0.8"}, 0, TimeWindow::full},
         }) {
        const Content view = content(c.arguments);
        EXPECT_EQ(view.selected, c.selected) << c.arguments[1];
        EXPECT_NEAR(view.window.lo, c.window.lo, 1e-12) << c.arguments.back();
        EXPECT_NEAR(view.window.hi, c.window.hi, 1e-12) << c.arguments.back();
    }
    const Content scrolled = content({"--table-top", "-5", "--list-top", "-9223372036854775808"});
    EXPECT_EQ(scrolled.tableTop, 0);
    EXPECT_EQ(scrolled.listTop, 0);
    EXPECT_EQ(content({"--table-top", "40"}).tableTop, 40);
}

// These values are kept as given: a negative hover index stays -3 and a reversed value range stays
// 80, 40; save-failed gives a message overlay.
TEST_F(RecordViewRenderStateTest, HighlightsNoteDialogAndStatistics) {
    const Content view = content({"--cursor", "12", "--hover-index", "-3", "--band", "300,500", "--hover",
                                  "rec:open", "--pressed", "rec:save", "--note", "Saved", "--overlay",
                                  "save-failed", "--value-range", "80,40"});
    EXPECT_EQ(view.cursor, 12);
    EXPECT_EQ(view.hoverIndex, -3);
    EXPECT_EQ(view.band, (std::pair{300.0, 500.0}));
    EXPECT_EQ(view.hovered, "rec:open");
    EXPECT_EQ(view.pressed, "rec:save");
    EXPECT_EQ(view.note, "Saved");
    ASSERT_TRUE(view.overlay.messageCase());
    EXPECT_EQ(view.valueOverride, (ValueRange{80, 40}));  // not reordered
    EXPECT_TRUE(RecordView::visibleStats(view));
}

// The colour is bare hexadecimal with at most one leading plus and no 0x, minus sign or spaces.
// Leading zeros may run past eight digits as long as the value fits 32 bits, so 100000000 fails.
TEST_F(RecordViewRenderStateTest, MarkColourReadsHexadecimalWithinThirtyTwoBits) {
    struct Case {
        std::string_view text;
        std::optional<std::uint32_t> color;
    };
    for (const Case& c : {Case{"1E64C8", 0x1E64C8u}, Case{"+ff", 0xFFu}, Case{"ffffffff", 0xFFFFFFFFu},
                          Case{"00000000C81E1E", 0xC81E1Eu}, Case{"100000000", std::nullopt},
                          Case{"0x12", std::nullopt}, Case{"", std::nullopt}, Case{"+", std::nullopt},
                          Case{"-1", std::nullopt}, Case{" 12", std::nullopt}, Case{"++1", std::nullopt}})
        EXPECT_EQ(readHexColor(c.text), c.color) << c.text;
}

// The HSV form comes from the mark colour, and --can-undo gives undo without redo. Tool names
// match case-sensitively, so "Box" leaves the select tool, and a colour that is not hex keeps
// initialMarkColor with its HSV.
TEST_F(RecordViewRenderStateTest, ColourPanelOpensOnTheGivenColour) {
    const Content view = content(
        {"--color-panel", "--mark-color", "1E64C8", "--tool", "box", "--mark-width", "3.5", "--can-undo"});
    EXPECT_TRUE(view.colorPanelOpen);
    EXPECT_EQ(view.markColor, 0x1E64C8u);
    EXPECT_EQ(view.hsv, HSVColor::hsv(0x1E64C8));
    EXPECT_EQ(view.tool, RecordView::Tool::box);
    EXPECT_EQ(view.markWidth, 3.5);
    EXPECT_TRUE(view.history.canUndo());
    EXPECT_FALSE(view.history.canRedo());
    const Content unknown = content({"--tool", "Box", "--mark-color", "red"});
    EXPECT_EQ(unknown.tool, RecordView::Tool::select);
    EXPECT_EQ(unknown.markColor, RecordView::initialMarkColor);
    EXPECT_EQ(unknown.hsv, (HSVColor::HSV{0, 0.85, 0.78}));
}

TEST_F(RecordViewRenderStateTest, SampleMarksSitOnTheChartsSpanAndRange) {
    const Content view =
        content({"--marks", "--value-range", "40,80", "--draft", "line", "--mark-width", "4"});
    const auto& marks = RecordView::selectedAnnotations(view);
    ASSERT_EQ(marks.size(), 3u);
    const auto chart = RecordView::currentChart(view);
    const double T = chart->secondsAt(chart->count() - 1);
    EXPECT_EQ(marks[0].id, "line");
    EXPECT_DOUBLE_EQ(marks[0].t0, 0.1 * T);
    EXPECT_DOUBLE_EQ(marks[0].v0, 48);
    EXPECT_DOUBLE_EQ(marks[1].v1, 40 + 0.88 * 40);
    EXPECT_EQ(marks[2].kind, ChartAnnotation::Kind::text);
    EXPECT_EQ(marks[2].text, "Construction");
    EXPECT_EQ(marks[2].width, 14);
    ASSERT_TRUE(view.draft);
    EXPECT_EQ(view.draft->kind, ChartAnnotation::Kind::line);
    EXPECT_DOUBLE_EQ(view.draft->v1, 40 + 0.55 * 40);
    EXPECT_EQ(view.draft->width, 4);
    EXPECT_EQ(view.draft->color, RecordView::initialMarkColor);
    EXPECT_FALSE(view.draft->id.empty());
    EXPECT_FALSE(content({"--draft", "text"}).draft);
}

// Editing needs the sample text mark from --marks. With it, the "text" mark is selected and shows
// the edited text, the composition is held apart, and --marks-dirty flags the item.
TEST_F(RecordViewRenderStateTest, EditTextNeedsTheSampleTextMark) {
    const Content plain = content({"--edit-text", "Hi", "--composition", "ka"});
    EXPECT_FALSE(plain.editing);
    EXPECT_FALSE(plain.selectedMark);
    const Content edited = content({"--marks", "--edit-text", "Hi", "--composition", "ka", "--marks-dirty"});
    ASSERT_TRUE(edited.editing);
    EXPECT_EQ(*edited.editing, (RecordView::TextEdit{"text", "Hi", "ka", std::nullopt}));
    EXPECT_EQ(edited.selectedMark, "text");
    EXPECT_EQ(RecordView::selectedAnnotations(edited)[2].text, "Hi");
    EXPECT_TRUE(edited.items[0].marksDirty);
}

// After switching language the sample text mark is in zh-Hant, and --mark-text replaces it.
TEST_F(RecordViewRenderStateTest, MarkTextFollowsTheLanguage) {
    L10n::shared().setLanguage("zh-Hant");
    EXPECT_EQ(RecordView::selectedAnnotations(content({"--marks"}))[2].text, "施工時段");
    EXPECT_EQ(RecordView::selectedAnnotations(content({"--marks", "--mark-text", "Pile"}))[2].text, "Pile");
}

}}  // namespace ZVR_UNIT_ID
