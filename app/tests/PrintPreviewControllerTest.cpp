/*
 * Tests of the print preview controller's input handling, driven as a 1040 × 720 window would
 * drive it. FakeHost counts the repaints, titles and destroys the controller asks for and passes a
 * destroy back to the controller, as the system window does. The fixture presses controls at the
 * centre of rectangles taken from the layout functions. FakePreviewOwner records what the
 * controller reports: settings, paper choices, closes, prints and help requests. Each test builds
 * its own controller, so no state is shared between tests.
 */
#include "app/print/PrintPreviewController.h"

#include "app/print/PrintPreviewLayout.h"
#include "app/tests/FakePreviewOwner.h"
#include "app/tests/PrintSamples.h"

#include <gtest/gtest.h>

#include <cmath>

namespace { namespace ZVR_UNIT_ID {

using PrintSamples::memoryDocument;

// The system window: repaints and titles are counted, a destroy reaches the
// controller as the window's destruction does.
class FakeHost : public PrintPreviewController::Host {
public:
    // Attaching in the constructor routes the controller's repaints and titles here from the first
    // call; the controller is held by reference, so it must outlive this host.
    explicit FakeHost(PrintPreviewController& preview) : preview_(preview) { preview.attach(this); }
    void repaint() override { ++repaints; }
    void setTitle(const std::string& title) override { titles.push_back(title); }
    // Calling windowDestroyed here means a later destroy from the system arrives a second time,
    // which is how the closing test checks that a close is reported only once.
    void destroyWindow() override {
        ++destroys;
        preview_.windowDestroyed();
    }
    // Matches the 1040 × 720 size that the fixture's control rectangles are laid out for.
    std::pair<double, double> windowSize() const override { return {1040, 720}; }

    int repaints = 0;
    int destroys = 0;
    std::vector<std::string> titles;

private:
    PrintPreviewController& preview_;
};

class PrintPreviewInput : public PrintSamples::WithPrintTexts {
protected:
    // Presses the centre of a control of the 1040 × 720 window.
    static void press(PrintPreviewController& preview, const std::string& id) {
        // The side panel, the bottom buttons and the close square form the set that controlRect
        // searches by id.
        auto regions = controls();
        const auto rect = ::PrintPreview::controlRect(id, regions);
        ASSERT_TRUE(rect.has_value()) << id;
        preview.mouseDown(rect->x + rect->w / 2, rect->y + rect->h / 2);
    }
    static LayoutRegions controls() {
        auto regions = ::PrintPreview::controlLayout(1040);
        const auto bottom = ::PrintPreview::bottomButtons(1040, 720);
        regions.insert(regions.end(), bottom.begin(), bottom.end());
        // The close square is given by its numbers: x = 1040 - 43.4 = 996.6, a 41.4-px square.
        regions.push_back({"win:close", 1040 - 43.4, 2.3, 41.4, 41.4});
        return regions;
    }
};

TEST_F(PrintPreviewInput, SmallPrinterPaperStartsOnA4UnlessChosen) {
    const PrintDocument document = memoryDocument(10);
    // Printer paper of 100 × 150 starts on A4 by default, 120 × 200 does not, and an explicit
    // choice overrides either.
    EXPECT_TRUE(PrintPreviewController(document, {100, 150, 0, 0}).useA4);
    EXPECT_FALSE(PrintPreviewController(document, {120, 200, 0, 0}).useA4);
    EXPECT_FALSE(PrintPreviewController(document, {200, 119, 0, 0}, false).useA4);
    EXPECT_TRUE(PrintPreviewController(document, {210, 297, 0, 0}, true).useA4);
    EXPECT_EQ(PrintPreviewController(document, {100, 150, 0, 0}).currentPaper(), PrintPaper::a4());
}

TEST_F(PrintPreviewInput, MarginAndScaleButtonsStepWithinTheirRanges) {
    PrintSettings settings;
    settings.marginTop = 49;
    settings.marginLeft = 4;
    settings.marginBottom = 3.5;
    PrintPreviewController preview(memoryDocument(10, settings), PrintPaper::a4());
    FakeHost host(preview);
    const auto owner = FakePreviewOwner::of(preview);
    const std::vector<PrintSettings>& reported = owner->settings;

    // From 49 a press steps the top margin to 50, its upper bound: the plus button then turns
    // disabled and is no longer hit at x = 1040 - 268 + 190.
    press(preview, "m+:top");
    EXPECT_EQ(preview.doc.settings.marginTop, 50);
    EXPECT_FALSE(preview.isEnabled("m+:top"));
    EXPECT_EQ(preview.hitTest(1040 - 268 + 190, 300, 1040, 720), std::nullopt);
    press(preview, "m+:top");  // disabled: ignored
    EXPECT_EQ(reported.size(), 1u);

    // The left margin steps from 4 to 3 and the minus button turns disabled, so 3 is the lower
    // bound; the bottom margin of 3.5 is clamped to 3 rather than stepped to 2.5.
    press(preview, "m-:left");
    EXPECT_EQ(preview.doc.settings.marginLeft, 3);
    EXPECT_FALSE(preview.isEnabled("m-:left"));
    press(preview, "m-:bottom");
    EXPECT_EQ(preview.doc.settings.marginBottom, 3);

    press(preview, "m-:scale");
    EXPECT_NEAR(preview.doc.settings.scale, 0.95, 1e-12);
    preview.applySettings([&] {
        PrintSettings s = preview.doc.settings;
        s.scale = 0.52;
        return s;
    }());
    // From 0.52 a plus press gives 0.55, not 0.57: a step lands on the next multiple of 0.05.
    press(preview, "m+:scale");
    EXPECT_NEAR(preview.doc.settings.scale, 0.55, 1e-12);
    // 0.47 is clamped to 0.5, the smallest scale, so scale minus turns disabled.
    preview.setAdjustableValue("scale", 0.52 - 0.05);
    EXPECT_EQ(preview.doc.settings.scale, 0.5);
    EXPECT_FALSE(preview.isEnabled("m-:scale"));
    // A NaN is refused and the top margin stays at 50.
    preview.setAdjustableValue("top", std::nan(""));
    EXPECT_EQ(preview.doc.settings.marginTop, 50);
    EXPECT_EQ(reported.back(), preview.doc.settings);
    EXPECT_GE(host.repaints, 5);
}

TEST_F(PrintPreviewInput, ValueBoxesAnswerNothing) {
    PrintPreviewController preview(memoryDocument(10), PrintPaper::a4());
    FakeHost host(preview);
    // Value boxes are neither hit nor hovered, even inside their own rectangles.
    for (const char* id : {"mv:top", "mv:left", "mv:right", "mv:bottom", "mv:scale"}) {
        const auto rect = *::PrintPreview::controlRect(id, controls());
        EXPECT_EQ(preview.hitTest(rect.x + 1, rect.y + 1, 1040, 720), std::nullopt) << id;
        preview.mouseMove(rect.x + 1, rect.y + 1);
        EXPECT_EQ(preview.hovered, std::nullopt);
    }
}

TEST_F(PrintPreviewInput, ContentCheckboxesOffDisablePrintAndLeaveOnePage) {
    PrintPreviewController preview(memoryDocument(300), PrintPaper::a4());
    FakeHost host(preview);
    // The page index is kept while it is still in range.
    preview.page = 3;
    press(preview, "chk:chart");
    EXPECT_EQ(preview.page, 3);  // 4 table pages remain
    press(preview, "chk:table");
    EXPECT_FALSE(preview.doc.settings.includeChart || preview.doc.settings.includeTable);
    // With neither chart nor table there is one page left, so the page falls to 0.
    EXPECT_EQ(preview.pageCount(), 1);
    EXPECT_EQ(preview.page, 0);
    EXPECT_FALSE(preview.isEnabled("do:print"));
    // A press on the disabled Print button neither prints nor destroys the window.
    press(preview, "do:print");
    EXPECT_EQ(host.destroys, 0);
}

TEST_F(PrintPreviewInput, PaperAndOrientationChoices) {
    PrintPreviewController preview(memoryDocument(10), {200, 200, 0, 0});
    FakeHost host(preview);
    const auto owner = FakePreviewOwner::of(preview);
    const std::vector<bool>& reportedA4 = owner->useA4;
    press(preview, "paper:a4");
    press(preview, "paper:a4");      // reported again, though unchanged
    press(preview, "dir:portrait");  // already portrait: nothing
    EXPECT_EQ(reportedA4, (std::vector<bool>{true, true}));
    // The orientation change also reports the current paper choice, the third entry below.
    press(preview, "dir:landscape");
    EXPECT_TRUE(preview.doc.settings.landscape);
    press(preview, "paper:printer");
    EXPECT_EQ(reportedA4, (std::vector<bool>{true, true, true, false}));
    // Printer paper is returned as the printer gave it, even while landscape is chosen.
    EXPECT_EQ(preview.currentPaper(), (PrintPaper{200, 200, 0, 0}));
}

TEST_F(PrintPreviewInput, PagingByButtonsKeysAndWheel) {
    PrintSettings settings;
    settings.includeChart = false;
    PrintPreviewController preview(memoryDocument(400, settings), PrintPaper::a4());  // 5 pages
    FakeHost host(preview);
    ASSERT_EQ(preview.pageCount(), 5);
    EXPECT_FALSE(preview.isEnabled("page:prev"));
    // One notch toward the user moves forward one page; two notches away move back and stop at
    // page 0.
    preview.mouseWheel(-1);  // towards the user
    EXPECT_EQ(preview.page, 1);
    preview.mouseWheel(2);
    EXPECT_EQ(preview.page, 0);
    const int repaints = host.repaints;
    preview.mouseWheel(0.4);  // rounds to nothing
    EXPECT_EQ(host.repaints, repaints);
    press(preview, "page:next");
    EXPECT_EQ(preview.page, 1);
    // Page Up and Left each go back one page; the second stays at 0.
    preview.keyDown({PrintPreviewController::keyPageUp});
    preview.keyDown({PrintPreviewController::keyLeft});
    EXPECT_EQ(preview.page, 0);
    // Six steps from page 0 stop at the last index, 4, and Page Down there changes nothing.
    for (int i = 0; i < 6; ++i) preview.keyDown({PrintPreviewController::keyRight});
    EXPECT_EQ(preview.page, 4);
    preview.keyDown({PrintPreviewController::keyPageDown});
    EXPECT_EQ(preview.page, 4);
    EXPECT_FALSE(preview.isEnabled("page:next"));
    press(preview, "page:prev");
    EXPECT_EQ(preview.page, 3);
}

TEST_F(PrintPreviewInput, EveryWayOfClosingReportsOnce) {
    for (const char* way : {"esc", "win:close", "do:close", "do:print"}) {
        SCOPED_TRACE(way);
        PrintPreviewController preview(memoryDocument(10), PrintPaper::a4());
        FakeHost host(preview);
        const auto owner = FakePreviewOwner::of(preview);
        if (std::string(way) == "esc")
            preview.keyDown({PrintPreviewController::keyEscape});
        else
            press(preview, way);
        preview.windowDestroyed();  // the system's own destroy after ours
        // One close report and one destroy, whichever way was taken and despite the extra destroy;
        // only printing puts "print" first in the owner's order.
        EXPECT_EQ(owner->closed, 1);
        EXPECT_EQ(host.destroys, 1);
        EXPECT_EQ(owner->order.front() == "print", std::string(way) == "do:print");
        for (const PrintSettings& s : owner->printed) EXPECT_EQ(s, preview.doc.settings);
    }
}

TEST_F(PrintPreviewInput, CaptionButtonAndHelp) {
    PrintPreviewController preview(memoryDocument(10), PrintPaper::a4());
    // No host is attached here: the caption test takes the window size as arguments.
    EXPECT_EQ(preview.captionButton(1040 - 20, 20, 1040, 720), "close");
    EXPECT_EQ(preview.captionButton(500, 20, 1040, 720), std::nullopt);
    const auto owner = FakePreviewOwner::of(preview);
    // F1 asks the owner for the print help topic.
    preview.keyDown({PrintPreviewController::keyF1});
    EXPECT_EQ(owner->help, std::vector<HelpTopic>{HelpTopic::print});
}

TEST_F(PrintPreviewInput, HoverFollowsEnabledControlsOnly) {
    PrintPreviewController preview(memoryDocument(10), PrintPaper::a4());
    FakeHost host(preview);
    preview.mouseMove(1040 - 268 + 20, 100);
    EXPECT_EQ(preview.hovered, "chk:chart");
    const int repaints = host.repaints;
    // A move that stays on the same control repaints nothing.
    preview.mouseMove(1040 - 268 + 30, 101);
    EXPECT_EQ(host.repaints, repaints);
    preview.mouseMove(16 + 5, 720 - 40);  // page:prev, disabled on page 0
    EXPECT_EQ(preview.hovered, std::nullopt);
    preview.mouseMove(1040 - 268 + 20, 100);
    // Leaving the window clears the hover.
    preview.mouseLeave();
    EXPECT_EQ(preview.hovered, std::nullopt);
}

TEST_F(PrintPreviewInput, UpdateTakesARebuiltDocumentAndRetitles) {
    PrintPreviewController preview(memoryDocument(400), PrintPaper::a4());
    FakeHost host(preview);
    preview.page = 4;
    // Without a new document the page is kept; the rebuilt 50-row document moves it to 1, and both
    // updates set a title.
    preview.update(std::nullopt);
    EXPECT_EQ(preview.page, 4);
    preview.update(memoryDocument(50));
    EXPECT_EQ(preview.page, 1);
    EXPECT_EQ(host.titles.size(), 2u);
}

}}  // namespace ZVR_UNIT_ID
