/*
 * Drives record window controllers the way the system window forwards input: toolbar presses,
 * chart drags, keys read together with the ctrl and shift flags of FakeRecordHost, character and
 * IME calls, then checks the marks, selection, repaints and saved file. The fixture boots an
 * English catalog, and wire() gives each window the fixture's one clipboard and a saving factory
 * that builds a ScriptedAccess from the current answer. Because the two fixture windows share that
 * clipboard, a copy in one can be pasted in the other. Save As writes nothing until the host's
 * posted items are run by hand.
 */
#include "app/record/RecordWindowController.h"

#include "app/record/AnnotationEditing.h"

#include "app/paint/Picture.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewToolbar.h"
#include "app/record/SelectedMarks.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/RecordWindowProbe.h"
#include "app/tests/RecordWindowTestHost.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Signer.h"
#include "core/files/KeySettings.h"
#include "core/settings/AppInfo.h"
#include "core/tests/ScratchFolder.h"
#include "common/Utf.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;

namespace {

// The dialog answers with a set path; the key is a fresh test key.
class ScriptedAccess : public RecordSaving::Access {
public:
    // The keys are copied, so the access keeps them even if the fixture's copy changes later.
    ScriptedAccess(std::optional<std::string> answer, const KeySettings& keys)
        : answer_(std::move(answer)), keys_(keys) {}
    // The name, filter and folder the window proposes are ignored; every call returns the preset
    // answer.
    std::optional<std::string> chooseSavePath(const std::string&, const FileFilter&,
                                              const std::string&) override {
        return answer_;
    }
    // A new signer is built from the fixture's generated key on each call, so a saved file
    // verifies against the same key's trusted list.
    std::unique_ptr<RVQSigner> signer() override {
        return std::make_unique<Ed25519Signer>(keys_.keyId, keys_.seed);
    }
    Ed25519Verifier verifier() override { return Ed25519Verifier{keys_.trustedKeys}; }

private:
    std::optional<std::string> answer_;
    KeySettings keys_;
};

// Widths that tell families apart: a glyph of the UI font is half the size
// wide, one of the Chinese language file's family a whole size, any other
// family's 0.7 of it.
class FamilyMeasurer : public TextMeasurer {
public:
    // The bold flag is ignored; only the family picks the width factor.
    double measureText(std::string_view text, double size, bool, std::string_view family) override {
        const double perGlyph = family == "Segoe UI" ? 0.5 : family == hanFamily ? 1.0 : 0.7;
        double glyphs = 0;
        // Utf::nextScalar moves at past one scalar value, so glyphs counts code points, not bytes.
        // The test's text has 15 of them, which at size 14 in the Han family measures 15 × 1.0 ×
        // 14 = 210.
        for (std::size_t at = 0; at < text.size(); ++glyphs) Utf::nextScalar(text, at);
        return glyphs * perGlyph * size;
    }
    // The Chinese bundle of the resize test names this family, so its label is measured at a whole
    // size per glyph.
    static constexpr std::string_view hanFamily = "Test Han Sans";
};

// Record windows driven by presses, moves, keys and characters at the
// controller, as the system window forwards them, editing and saving through
// the routes a click takes; the Save As dialog answers what the test set.
class RecordWindowRoutes : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        LanguageBundle english{
            "en-US",
            "English",
            "Segoe UI",
            1,
            {{"record.saved", "Saved to {0}"}, {"record.title.download", "{0} download of {1}"}}};
        // L10n::shared() is global, so each test boots it again here; the resize test boots its
        // own two-language catalog over this one.
        L10n::shared().boot("en-US", LanguageCatalog({english}, "lang"));
    }

    void wire(RecordWindowController& window) {
        window.useClipboard(clipboard);
        // The lambda captures this and reads answer only when saving asks for an access, so a test
        // can set answer after wiring and before pressing Save As.
        FakeRecordWindow::hostOf(window).saving = [this] { return std::make_unique<ScriptedAccess>(answer, keys); };
        FakeRecordWindow::hostOf(window).open = true;
    }

    static void press(RecordWindowController& window, const std::string& id) {
        // A press is a down and an up at the button's centre, so it takes the same route as a
        // click.
        const Rect rect = RecordView::toolbarButton(id)->rect;
        window.mouseDown(rect.midX(), rect.midY());
        window.mouseUp(rect.midX(), rect.midY());
    }
    // A point of the plot as fractions of its width and height from its top-left corner.
    static Point at(RecordWindowController& window, double fx, double fy) {
        const Rect plot = window.plotRect();
        return {plot.x + fx * plot.w, plot.y + fy * plot.h};
    }
    static void dragOnChart(RecordWindowController& window, Point from, Point to) {
        window.mouseDown(from.x, from.y);
        // The button-held flag on both moves makes them drag steps; the stop at the midpoint gives
        // the drag a step before its end point.
        window.mouseMove((from.x + to.x) / 2, (from.y + to.y) / 2, true);
        window.mouseMove(to.x, to.y, true);
        window.mouseUp(to.x, to.y);
    }
    static const AnnotationList& marks(RecordWindowController& window) {
        // The probe's state is passed because SelectedMarks reads it directly.
        return SelectedMarks::marks(RecordWindowProbe(window).state());
    }

    AnnotationClipboard clipboard;
    // A fresh key for each test; Save As checks the written file against its trusted keys.
    KeySettings keys = KeySettings::generated("test-key");
    std::optional<std::string> answer;
    // Two items of 60 each; the tests work on the first item's marks.
    FakeRecordWindow first{{groupItem(60, 1), groupItem(60, 2)},
                           RecordView::Source::memory(MeterModel::zvr821, start)};
    // A second window with one shorter item, the target of the cross-window paste.
    FakeRecordWindow second{{groupItem(30, 1)}, RecordView::Source::memory(MeterModel::zvr821, start)};
};

TEST_F(RecordWindowRoutes, MarksAreDrawnMovedWithACopyAndUndoneThroughTheWindow) {
    RecordWindowController& window = first.controller;
    wire(window);
    press(window, "tool:box");
    // From 0.2, 0.2 to 0.4, 0.5 of the plot, so the box's top edge runs along y = 0.2 between x =
    // 0.2 and x = 0.4.
    dragOnChart(window, at(window, 0.2, 0.2), at(window, 0.4, 0.5));
    ASSERT_EQ(marks(window).size(), 1u);
    EXPECT_EQ(marks(window)[0].kind, ChartAnnotation::Kind::box);
    EXPECT_TRUE(window.state().content.items[0].marksDirty);

    press(window, "tool:select");
    // x = 0.3 is halfway along that top edge, where the cursor shows a move grip.
    const Point edge = at(window, 0.3, 0.2);  // on the box's top edge
    EXPECT_EQ(window.cursor(edge.x, edge.y), CursorKind::sizeAll);
    // Holding ctrl through the drag leaves the original in place and adds a moved copy; the flag
    // is cleared right after so later calls see no modifier.
    first.host.ctrl = true;
    dragOnChart(window, edge, at(window, 0.5, 0.2));
    first.host.ctrl = false;
    ASSERT_EQ(marks(window).size(), 2u) << "Ctrl dragged a copy";
    // The copy was dragged 0.2 of the plot's width, which the expectation equates to 0.2 × 59 in
    // t0.
    EXPECT_NEAR(marks(window)[1].t0 - marks(window)[0].t0, 0.2 * 59, 1e-9);

    press(window, "rec:undo");
    EXPECT_EQ(marks(window).size(), 1u);
    // 'Z' alone does not reach undo or redo; only with ctrl does it change the marks.
    window.keyDown('Z');  // without Ctrl: nothing
    EXPECT_EQ(marks(window).size(), 1u);
    first.host.ctrl = true;
    first.host.shift = true;
    window.keyDown('Z');
    first.host.ctrl = first.host.shift = false;
    EXPECT_EQ(marks(window).size(), 2u) << "Ctrl+Shift+Z redoes";

    // Nothing is selected after the redo, so Delete removes nothing.
    window.keyDown(RecordWindowController::Keys::deleteKey);
    EXPECT_EQ(marks(window).size(), 2u) << "the redo brought the copy back unselected";
    const Point onCopy = at(window, 0.5, 0.2);
    // A click on the copy's top edge selects it, so the following Delete removes just the copy and
    // leaves the original with t0 at 0.2 × 59.
    window.mouseDown(onCopy.x, onCopy.y);
    window.mouseUp(onCopy.x, onCopy.y);
    window.keyDown(RecordWindowController::Keys::deleteKey);
    ASSERT_EQ(marks(window).size(), 1u);
    EXPECT_NEAR(marks(window)[0].t0, 0.2 * 59, 1e-9);
}

TEST_F(RecordWindowRoutes, ACopyInOneWindowPastesInAnotherWithANewId) {
    wire(first.controller);
    wire(second.controller);
    press(first.controller, "tool:line");
    dragOnChart(first.controller, at(first.controller, 0.1, 0.1), at(first.controller, 0.2, 0.3));
    ASSERT_EQ(marks(first.controller).size(), 1u);
    const ChartAnnotation copied = marks(first.controller)[0];

    // The modifier flags are per host: ctrl must be held on the window that receives each key.
    first.host.ctrl = true;
    first.controller.keyDown('C');
    second.host.ctrl = true;
    second.controller.keyDown('V');
    ASSERT_EQ(marks(second.controller).size(), 1u);
    const ChartAnnotation& pasted = marks(second.controller)[0];
    EXPECT_NE(pasted.id, copied.id);
    // The pasted mark is offset from the original, later in time and lower in value, and takes a
    // new id.
    EXPECT_GT(pasted.t0, copied.t0);
    EXPECT_LT(pasted.v0, copied.v0);
    EXPECT_EQ(second.controller.state().content.selectedMark, pasted.id);
    EXPECT_TRUE(second.controller.state().content.items[0].marksDirty);
}

TEST_F(RecordWindowRoutes, TextIsTypedInPlaceAndGuardsTheClose) {
    RecordWindowController& window = first.controller;
    wire(window);
    press(window, "tool:text");
    const Point anchor = at(window, 0.5, 0.5);
    window.mouseDown(anchor.x, anchor.y);
    window.mouseUp(anchor.x, anchor.y);
    ASSERT_TRUE(window.state().content.editing);
    // The IME caret sits at the click's x and 4 pixels below it.
    const auto caret = window.imeCaretPoint();
    ASSERT_TRUE(caret);
    EXPECT_NEAR(caret->x, anchor.x, 1e-9);
    EXPECT_NEAR(caret->y, anchor.y + 4, 1e-9);

    const int repaints = first.host.repaints;
    for (const char* c : {"N", "o", "i", "s", "e"}) window.charInput(c);
    // Each character repaints exactly once, five in all.
    EXPECT_EQ(first.host.repaints, repaints + 5);
    window.keyDown(RecordWindowController::Keys::deleteKey);  // ignored while typing
    EXPECT_EQ(window.state().content.editing->text, "Noise");

    window.closeRequested();
    // An open edit counts as unsaved work, so the close request only raises the confirmation and
    // destroys nothing.
    EXPECT_TRUE(window.state().content.overlay.isConfirmClose()) << "typing is unsaved work";
    EXPECT_EQ(first.host.destroyed, 0);
    // The probe clears the confirmation directly so the typing can go on.
    RecordWindowProbe(window).state().content.overlay = RecordView::Overlay::none();

    // A carriage return ends the edit and stores the text in the mark.
    window.charInput("\r");
    EXPECT_FALSE(window.state().content.editing);
    EXPECT_EQ(marks(window).at(0).text, "Noise");

    // A double click on the mark types it again.
    press(window, "tool:select");
    // Five pixels above the anchor still lands on the label, so the double click reopens it for
    // editing.
    EXPECT_TRUE(window.doubleClick(anchor.x, anchor.y - 5));
    ASSERT_TRUE(window.state().content.editing);
    // The composition string does not reach the text; only the committed bytes are appended after
    // "Noise".
    window.imeComposition("ka");
    window.imeCommit("\xE3\x81\x8B");
    window.charInput("\r");
    EXPECT_EQ(marks(window).at(0).text, "Noise\xE3\x81\x8B");
}

TEST_F(RecordWindowRoutes, EveryKeyThatChangesTheMarksRepaintsTheWindow) {
    RecordWindowController& window = first.controller;
    wire(window);
    press(window, "tool:line");
    dragOnChart(window, at(window, 0.1, 0.1), at(window, 0.2, 0.3));
    press(window, "tool:select");
    // The point 0.15, 0.2 is the midpoint of the line drawn from 0.1, 0.1 to 0.2, 0.3. A fatal
    // assertion inside the lambda returns only from the lambda.
    const auto select = [&] {
        const Point onLine = at(window, 0.15, 0.2);
        window.mouseDown(onLine.x, onLine.y);
        window.mouseUp(onLine.x, onLine.y);
        ASSERT_TRUE(window.state().content.selectedMark);
    };
    struct Step {
        const char* name;
        std::int32_t key;
        bool shift;
        std::size_t marksAfter;
    };
    for (const Step& step : {Step{"copy", 'C', false, 1}, Step{"cut", 'X', false, 0}, Step{"undo", 'Z', false, 1},
                             Step{"redo", 'Z', true, 0}, Step{"paste", 'V', false, 1}}) {
        SCOPED_TRACE(step.name);
        // Only the copy step selects first; each later step works on what the step before left:
        // cut removes the mark (0), undo restores it (1), redo cuts again (0), paste brings it
        // back (1).
        if (step.key == 'C') select();
        first.host.ctrl = true;
        first.host.shift = step.shift;
        const int repaints = first.host.repaints;
        window.keyDown(step.key);
        first.host.ctrl = first.host.shift = false;
        EXPECT_EQ(marks(window).size(), step.marksAfter);
        // Every step, the copy that leaves the marks unchanged included, repaints once.
        EXPECT_EQ(first.host.repaints, repaints + 1);
    }
}

// Chinese typed under the English UI is drawn in the Chinese language file's
// family, wider here than the UI font: the click and the grip follow the box
// as drawn, not as the UI font would make it.
TEST_F(RecordWindowRoutes, AChineseMarkUnderTheEnglishUIIsGrabbedAndResizedByItsDrawnBox) {
    const LanguageBundle english{"en-US", "English", "Segoe UI", 1, {}};
    const LanguageBundle chinese{"zh-Hant", "Chinese", std::string(FamilyMeasurer::hanFamily), 2, {}};
    L10n::shared().boot("en-US", LanguageCatalog({english, chinese}, "lang"));
    FamilyMeasurer measurer;
    // A bare host rather than a FakeRecordWindow, so the measurer can be set before the controller
    // is built.
    FakeRecordHost host;
    host.textMeasurer = &measurer;
    host.open = true;
    std::vector<RecordView::Item> items;
    items.push_back(groupItem(60, 1));
    RecordWindowController window(host, std::move(items), RecordView::Source::memory(MeterModel::zvr821, start), 0);
    window.useClipboard(clipboard);
    // Eleven ASCII characters and four escaped code points: 15 glyphs for FamilyMeasurer.
    const std::string text = "Peak 72 dB \u566a\u97f3\u6e2c\u8a66";
    const ChartAnnotation mark(ChartAnnotation::Kind::text, 30, 53, 30, 53, 0x1E5AD0, 14, text);
    // The probe puts the mark straight into the dataset, bypassing the text tool.
    RecordWindowProbe(window).state().content.items[0].dataset.annotations = {mark};

    // The label as a paint draws it: at stretch 1 its rectangle is the box.
    const auto drawnLabel = [&] {
        Picture::MeasureCache cache;
        // The picture gets the host's size and the same measurer, so the widths match those the
        // controller uses for hits.
        Picture picture(host.size.first, host.size.second, measurer, cache);
        window.paint(picture, host.size.first, host.size.second);
        for (const Picture::Entry& entry : picture.entries())
            if (const auto* call = std::get_if<Picture::Text>(&entry.call); call && call->text == text) return *call;
        // On a miss the failure is recorded and an empty Text is returned, so the later checks
        // fail rather than crash.
        ADD_FAILURE() << "the mark's label was not drawn";
        return Picture::Text{};
    };
    const Picture::Text label = drawnLabel();
    EXPECT_EQ(label.fontFamily, FamilyMeasurer::hanFamily);
    const Rect box = label.rect;
    EXPECT_DOUBLE_EQ(box.w, 15 * 14 + 10) << "15 glyphs a whole size wide, and the padding";

    // Three pixels inside the drawn right end; under the UI font the text would measure only 15 ×
    // 0.5 × 14 = 105.
    window.mouseDown(box.maxX() - 3, box.midY());
    window.mouseUp(box.maxX() - 3, box.midY());
    EXPECT_EQ(window.state().content.selectedMark, mark.id) << "a click near the drawn right end";

    EXPECT_EQ(drawnLabel().rect, box) << "selecting moves nothing";
    EXPECT_EQ(window.cursor(box.maxX(), box.y), CursorKind::sizeNESW) << "the grip on the drawn corner";
    window.mouseDown(box.maxX(), box.y);
    const auto* resize = std::get_if<RecordWindowDrag::TextResize>(&RecordWindowProbe(window).state().drag);
    ASSERT_TRUE(resize) << "a press on the drawn corner takes the grip";
    // The natural width is the text alone, 210, without the 10 of padding.
    EXPECT_DOUBLE_EQ(resize->base.naturalWidth, 15 * 14);
    window.mouseMove(box.maxX() + 40, box.y, true);
    window.mouseUp(box.maxX() + 40, box.y);
    // The pointer moved 40 pixels, yet the expected width grows by 80: (210 + 80) / 210 ≈ 1.381.
    EXPECT_NEAR(marks(window)[0].stretch, (15 * 14 + 80) / (15.0 * 14), 1e-9)
        << "the grip followed the pointer 40 pixels right of the drawn corner";
}

TEST_F(RecordWindowRoutes, SaveAsWritesASignedFileAndRetitlesTheWindow) {
    FakeRecordWindow opened{{fileItem(20, "C:\\old\\a.rvq", "a.rvq")},
                            RecordView::Source::file("C:\\old\\a.rvq", SignedJSON::Verification::valid)};
    RecordWindowController& window = opened.controller;
    wire(window);
    press(window, "tool:line");
    dragOnChart(window, at(window, 0.1, 0.5), at(window, 0.9, 0.5));
    // The drawn line is the unsaved change that Save As must clear.
    ASSERT_TRUE(RecordView::hasUnsavedChanges(window.state().content));

    answer = path("b.rvq");
    press(window, "rec:saveAs");
    // Pressing Save As only posts the work; the file appears once runPosted() runs it.
    EXPECT_FALSE(std::filesystem::exists(Utf::toPath(*answer))) << "the command waits for a later turn";
    opened.host.runPosted();
    const DatasetFile::Loaded loaded =
        DatasetFile::load(readWholeFile(Utf::toPath(*answer)), Ed25519Verifier{keys.trustedKeys});
    EXPECT_EQ(loaded.verification, SignedJSON::Verification::valid);
    EXPECT_EQ(loaded.dataset.annotations, marks(window));
    // The title takes the new file's name followed by an em dash and the program name.
    EXPECT_EQ(opened.host.title, "b.rvq \u2014 " + std::string(AppInfo::name));
    EXPECT_EQ(window.state().content.note, "Saved to " + *answer);
    EXPECT_FALSE(RecordView::hasUnsavedChanges(window.state().content));
}

}  // namespace

}}  // namespace ZVR_UNIT_ID
