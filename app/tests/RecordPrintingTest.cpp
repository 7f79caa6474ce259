/*
 * Tests the record window's print path against fake printing systems. It covers
 * RecordPrinting::print asking the dialog, saving preferences, laying out pages and mapping job
 * outcomes, and the window's commands posting jobs and managing previews. FakeSystem hands out a
 * FakePrinter from its dialog and keeps shared pointers to that printer's page recordings and job
 * name, so a test can read them after the printer is released. FakePrinter runs a page loop that
 * asks the progress before each page and calls a hook after it; the hook stands in for the user
 * acting in the middle of a job. The RecordPrintCommands fixture builds a fake record window wired
 * to a FakeSystem and to a fake list of preview windows.
 */
#include "app/print/RecordPrintCommands.h"
#include "app/print/RecordPrinting.h"

#include "app/record/RecordViewLayout.h"
#include "app/tests/PrintSamples.h"
#include "app/tests/RecordWindowProbe.h"
#include "app/tests/RecordedCalls.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/RecordWindowTestHost.h"

#include <gtest/gtest.h>

// GCC 12 at -O3 takes the assignments to the fake's stored printer name (an
// optional string) for reads of an unset string; they are not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;
using PrintSamples::memoryDocument;

// A4 is 210 by 297 mm; dividing by 25.4 gives inches and multiplying by the dpi gives pixels, so
// at 600 dpi the width is about 4960.6 px. Landscape swaps the two sides. The printable area is
// the whole sheet, with no offset.
PageMetrics a4Device(double dpiX, double dpiY, bool landscape = false) {
    PageMetrics device;
    device.dpiX = dpiX;
    device.dpiY = dpiY;
    const double w = 210 / 25.4, h = 297 / 25.4;
    device.physicalWidthPx = (landscape ? h : w) * dpiX;
    device.physicalHeightPx = (landscape ? w : h) * dpiY;
    device.offsetXPx = device.offsetYPx = 0;
    device.widthPx = device.physicalWidthPx;
    device.heightPx = device.physicalHeightPx;
    return device;
}

// A printer that records what each page drew.
class FakePrinter : public ChosenPrinter {
public:
    FakePrinter(std::string name, PageMetrics device, PrintJob::Outcome outcome,
               std::function<void(int)> afterPage = {})
        : name_(std::move(name)), device_(device), outcome_(outcome), afterPage_(std::move(afterPage)) {}
    std::string deviceName() const override { return name_; }
    PageMetrics metrics() const override { return device_; }
    // Asks the progress as the job's page loop does; afterPage stands for
    // what the user does while the windows answer after a page.
    PrintJob::Outcome print(const std::string& documentName, int pageCount,
                            Pages& drawn, PrintJobProgress& progress) override {
        *jobName = documentName;
        // A cancelled start (a print-to-file prompt) prints no page.
        if (outcome_ == PrintJob::Outcome::cancelled) return outcome_;
        // At least one page is started, even when the count is zero or negative: a pageCount of 0
        // still gives count 1.
        const int count = std::max(pageCount, 1);
        for (int i = 0; i < count; ++i) {
            progress.pageStarting(i, count);
            // A cancel seen here stops the job before the page is recorded, so pages holds only
            // the pages that were drawn.
            if (progress.cancelled()) return PrintJob::Outcome::cancelled;
            pages->emplace_back();
            drawn.draw(pages->back(), i);
            // Runs after each drawn page; the tests use it to dismiss the card or close the window
            // in the middle of the job.
            if (afterPage_) afterPage_(i);
        }
        // A cancel made in the last page's hook still turns the outcome into cancelled.
        return progress.cancelled() ? PrintJob::Outcome::cancelled : outcome_;
    }
    // Shared, so FakeSystem keeps reading the recordings after this printer has been released.
    std::shared_ptr<std::vector<RecordedCalls>> pages = std::make_shared<std::vector<RecordedCalls>>();
    std::shared_ptr<std::string> jobName = std::make_shared<std::string>();

private:
    std::string name_;
    PageMetrics device_;
    PrintJob::Outcome outcome_;
    std::function<void(int)> afterPage_;
};

class FakeSystem : public PrintSystem {
public:
    PrintPreferences stored;
    int saves = 0;
    // The arguments the dialog was asked with (the preselected printer name and the landscape
    // flag); stays empty until the dialog is shown.
    std::optional<std::pair<std::optional<std::string>, bool>> dialogAsked;
    // The dialog's answer: none is a cancel.
    std::optional<std::string> chosenName = "Office";
    PageMetrics chosenDevice = a4Device(600, 600);
    PrintJob::Outcome outcome = PrintJob::Outcome::printed;
    // What printerMetrics answers without a dialog; left unset, it means there is no printer to
    // ask.
    std::optional<PageMetrics> silentDevice;
    std::shared_ptr<std::vector<RecordedCalls>> pages;
    std::shared_ptr<std::string> jobName;
    bool cancelDialog = false;
    std::function<void(int pageIndex)> afterPage;

    PrintPreferences loadPreferences() override { return stored; }
    void savePreferences(const PrintPreferences& preferences) override {
        stored = preferences;
        ++saves;
    }
    std::unique_ptr<ChosenPrinter> showPrintDialog(const std::optional<std::string>& name,
                                                 bool landscape) override {
        dialogAsked = {name, landscape};
        // A cancelled dialog returns no printer, which leaves pages and jobName null.
        if (cancelDialog) return nullptr;
        // A missing chosen name becomes an empty device name.
        auto target = std::make_unique<FakePrinter>(chosenName.value_or(""), chosenDevice, outcome, afterPage);
        pages = target->pages;
        jobName = target->jobName;
        return target;
    }
    std::optional<PageMetrics> printerMetrics(const std::optional<std::string>&, bool) override {
        return silentDevice;
    }
};

class RecordPrintRun : public PrintSamples::WithPrintTexts {};

TEST_F(RecordPrintRun, DialogCancelledSavesNothing) {
    FakeSystem system;
    system.cancelDialog = true;
    system.stored.printerName = "Saved";
    EXPECT_EQ(RecordPrinting::print(memoryDocument(100), system), RecordPrinting::Result::dialogCancelled);
    // The saved printer name is preselected, and the orientation is asked as portrait.
    EXPECT_EQ(system.dialogAsked, (std::pair<std::optional<std::string>, bool>{"Saved", false}));
    EXPECT_EQ(system.saves, 0);
}

TEST_F(RecordPrintRun, TheDialogsOrientationAndPrinterAreSavedAndLaidOut) {
    FakeSystem system;
    system.stored.useA4 = true;
    system.stored.printerName = "Saved";
    // The dialog's device is wider than it is tall, and the saved settings must come back
    // landscape.
    system.chosenDevice = a4Device(600, 600, true);
    PrintSettings settings;
    settings.scale = 0.9;
    const PrintDocument document = memoryDocument(300, settings);
    EXPECT_EQ(RecordPrinting::print(document, system), RecordPrinting::Result::printed);
    EXPECT_TRUE(system.stored.settings.landscape);
    EXPECT_EQ(system.stored.settings.scale, 0.9);
    EXPECT_EQ(system.stored.printerName, "Office");
    EXPECT_TRUE(system.stored.useA4);
    // The job is named from the document-name text, which reads here as its key.
    EXPECT_EQ(*system.jobName, "print.docName");
    // Laid out landscape: the document's page count for the turned sheet.
    PrintDocument landscape = document;
    landscape.settings.landscape = true;
    // The page count matches the landscape layout, and the next check makes sure that orientation
    // changes the count.
    EXPECT_EQ(static_cast<std::int64_t>(system.pages->size()), landscape.pageCount(PrintPaper::a4()));
    EXPECT_NE(landscape.pageCount(PrintPaper::a4()), document.pageCount(PrintPaper::a4()));

    // An empty device name keeps the saved one.
    system.chosenName = std::nullopt;
    system.stored.printerName = "Kept";
    RecordPrinting::print(document, system);
    EXPECT_EQ(system.stored.printerName, "Kept");
}

TEST_F(RecordPrintRun, PagesGoThroughAScalePerAxis) {
    FakeSystem system;
    // The two axes get different resolutions (600 across, 300 down) and an unprintable offset.
    system.chosenDevice = a4Device(600, 300);
    system.chosenDevice.offsetXPx = 50;
    system.chosenDevice.offsetYPx = 25;
    RecordPrinting::print(memoryDocument(10), system);
    ASSERT_FALSE(system.pages->empty());
    const RecordedCalls& page = system.pages->front();
    const auto transforms = page.callsOf<Picture::SetTransform>();
    ASSERT_EQ(transforms.size(), 1u);
    // 15 mm in device pixels, less the offset: 15 / 25.4 × 600 − 50 ≈ 304.33 across, and 15 / 25.4
    // × 300 − 25 ≈ 152.17 down.
    EXPECT_NEAR(transforms[0].dx, 15 / 25.4 * 600 - 50, 1e-9);
    EXPECT_NEAR(transforms[0].dy, 15 / 25.4 * 300 - 25, 1e-9);
    EXPECT_EQ(transforms[0].scale, 1);  // the scales are applied apart
    const auto scales = page.callsOf<Picture::PushScale>();
    ASSERT_FALSE(scales.empty());
    EXPECT_EQ(scales[0].centreX, 0);
    EXPECT_EQ(scales[0].centreY, 0);
    // Each scale equals its dpi divided by 96: 600 / 96 = 6.25 and 300 / 96 = 3.125.
    EXPECT_EQ(scales[0].sx, 6.25);
    EXPECT_EQ(scales[0].sy, 3.125);
    // The page itself is drawn inside the scale.
    for (const auto& text : page.enclosedCallsOf<Picture::Text>()) EXPECT_GE(text.clipDepth, 1);
    ASSERT_FALSE(page.calls().empty());
    // The page ends by resetting the transform, so nothing drawn after it inherits the offset.
    EXPECT_TRUE(page.calls().back().is<Picture::ResetTransform>());
}

TEST_F(RecordPrintRun, APrinterPaperNoPageFitsOnFailsWithoutAJob) {
    // Sheets a million and a billion millimetres wide: no page fits, so print fails before any
    // page is drawn, yet the dialog's choices are still saved once.
    for (const double sideMM : {1e6, 1e9}) {
        FakeSystem system;
        system.chosenDevice.physicalWidthPx = system.chosenDevice.widthPx = sideMM / 25.4 * 600;
        system.chosenDevice.physicalHeightPx = system.chosenDevice.heightPx = sideMM / 25.4 * 600;
        EXPECT_EQ(RecordPrinting::print(memoryDocument(10), system), RecordPrinting::Result::failed)
            << sideMM;
        EXPECT_TRUE(system.pages->empty()) << sideMM << ": no page reaches the painter";
        EXPECT_EQ(system.saves, 1) << "the dialog's choices are kept";
    }
    // A 100-metre sheet still prints.
    FakeSystem large;
    large.chosenDevice.physicalWidthPx = large.chosenDevice.widthPx = 1e5 / 25.4 * 600;
    large.chosenDevice.physicalHeightPx = large.chosenDevice.heightPx = 1e5 / 25.4 * 600;
    EXPECT_EQ(RecordPrinting::print(memoryDocument(10), large), RecordPrinting::Result::printed);
    EXPECT_FALSE(large.pages->empty());
}

TEST_F(RecordPrintRun, JobOutcomes) {
    const std::pair<PrintJob::Outcome, RecordPrinting::Result> cases[] = {
        {PrintJob::Outcome::printed, RecordPrinting::Result::printed},
        {PrintJob::Outcome::cancelled, RecordPrinting::Result::cancelled},
        {PrintJob::Outcome::failed, RecordPrinting::Result::failed},
    };
    for (const auto& [outcome, result] : cases) {
        FakeSystem system;
        system.outcome = outcome;
        EXPECT_EQ(RecordPrinting::print(memoryDocument(10), system), result);
        EXPECT_EQ(system.saves, 1);  // saved before the job, whatever became of it
    }
}

TEST_F(RecordPrintRun, PrinterPaperIsTheSavedPrintersOrA4) {
    FakeSystem system;
    // With no silent device to ask, the paper is A4.
    EXPECT_EQ(RecordPrinting::printerPaper(system.stored, system), PrintPaper::a4());
    PageMetrics letter = a4Device(300, 300);
    letter.physicalWidthPx = 8.5 * 300;
    letter.physicalHeightPx = 11 * 300;
    letter.offsetXPx = 30;
    system.silentDevice = letter;
    const PrintPaper paper = RecordPrinting::printerPaper(system.stored, system);
    // 8.5 by 11 inches at 300 dpi is 215.9 by 279.4 mm, and the 30 px offset is 0.1 inch, which is
    // 2.54 mm.
    EXPECT_NEAR(paper.widthMM, 215.9, 1e-9);
    EXPECT_NEAR(paper.heightMM, 279.4, 1e-9);
    EXPECT_NEAR(paper.offsetXMM, 2.54, 1e-9);
}

// The record window's commands with a fake system and a fake preview window.
class RecordPrintCommands : public PrintSamples::WithPrintTexts {
protected:
    // destroy counts its calls and tells the controller that its window went, which is what
    // closing a preview looks like to the commands.
    struct FakePreview : PrintPreviewHandle {
        std::unique_ptr<PrintPreviewController> controller;
        int destroys = 0;
        PrintPreviewController& preview() override { return *controller; }
        void destroy() override {
            ++destroys;
            controller->windowDestroyed();
        }
    };
    // Each preview opened, in a fake window the test keeps.
    struct FakePreviewWindows : PrintPreviewWindows {
        // Holds a reference to the fixture's previews vector, which must outlive it.
        explicit FakePreviewWindows(std::vector<std::shared_ptr<FakePreview>>& opened) : opened(opened) {}
        std::shared_ptr<PrintPreviewHandle> open(std::unique_ptr<PrintPreviewController> preview) override {
            auto handle = std::make_shared<FakePreview>();
            handle->controller = std::move(preview);
            opened.push_back(handle);
            return handle;
        }
        std::vector<std::shared_ptr<FakePreview>>& opened;
    };

    // Opens the fake window and installs printing over the current system. The long-print test
    // calls this again after replacing system, which rebuilds the window around the new system.
    void SetUp() override {
        WithPrintTexts::SetUp();
        window = std::make_unique<FakeRecordWindow>(std::vector{groupItem(300, 1)},
                                                    RecordView::Source::memory(MeterModel::zvr821, start));
        window->host.open = true;
        window->controller.usePrinting(makeRecordPrinting(window->controller, system, std::make_unique<FakePreviewWindows>(previews)));
    }

    RecordWindowController& controller() { return window->controller; }

    // Shared between the test, which reads its records, and the printing that the window uses.
    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
    std::unique_ptr<FakeRecordWindow> window;
    std::vector<std::shared_ptr<FakePreview>> previews;
};

TEST_F(RecordPrintCommands, PrintRunsOnALaterTurnAndShowsAFailure) {
    system->outcome = PrintJob::Outcome::failed;
    controller().printing()->print();
    // Starting a print releases the mouse capture at once but asks for no dialog until the posted
    // work runs.
    EXPECT_EQ(window->host.captureReleases, 1);
    EXPECT_FALSE(system->dialogAsked.has_value());
    window->host.runPosted();
    ASSERT_TRUE(system->dialogAsked.has_value());
    const auto* message = RecordWindowProbe(controller()).state().content.overlay.messageCase();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->title, "message.printFail.title");
    EXPECT_EQ(message->body, "message.printFail.body");
}

TEST_F(RecordPrintCommands, ACancelledPrintToFilePromptShowsNoFailure) {
    system->outcome = PrintJob::Outcome::cancelled;
    controller().printing()->print();
    const int repaints = window->host.repaints;
    window->host.runPosted();
    EXPECT_TRUE(controller().state().content.overlay.isNone());
    // A cancelled job leaves no overlay, yet it repaints exactly once.
    EXPECT_EQ(window->host.repaints, repaints + 1);
}

TEST_F(RecordPrintCommands, ALongPrintShowsItsPageInTheWindowAndTheCardsDismissalStopsIt) {
    // 300 samples on A4 at 600 dpi: the chart page and four table pages.
    enum class User { waits, pressesEscape, pressesOK, closesTheWindow };
    struct Case {
        const char* name;
        User user;
        std::size_t pagesPrinted;
    };
    const Case cases[] = {
        {"waits", User::waits, 5},
        {"presses Esc after page 2", User::pressesEscape, 2},
        {"presses the card's button after page 2", User::pressesOK, 2},
        {"closes the window after page 2", User::closesTheWindow, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system = std::make_shared<FakeSystem>();
        // A new system and window for each case, so each case counts only its own pages and cards.
        SetUp();
        std::vector<std::string> shown;
        // Records the card shown after each page; after the second page (index 1) it also performs
        // the case's action.
        system->afterPage = [&](int pageIndex) {
            const auto* card = window->controller.state().content.overlay.progressCase();
            shown.push_back(card ? card->title + " | " + card->body : "no card");
            if (pageIndex != 1) return;
            if (c.user == User::pressesEscape) window->controller.keyDown(RecordWindowController::Keys::escape);
            if (c.user == User::pressesOK) {
                const auto buttons = RecordView::overlayButtons(window->host.size.first, window->host.size.second,
                                                                window->controller.state().content.overlay).all();
                ASSERT_EQ(buttons.size(), 1u);
                const Rect ok = buttons[0].rect();
                window->controller.mouseDown(ok.x + ok.w / 2, ok.y + ok.h / 2);
            }
            // Closing the window during the job must stop it, which the count of two printed pages
            // checks.
            if (c.user == User::closesTheWindow) window.reset();
        };
        controller().printing()->print();
        // The job runs outside the window, which may go while it runs.
        auto queued = std::move(window->host.posted);
        window->host.posted.clear();
        for (auto& item : queued) item();
        ASSERT_NE(system->pages, nullptr);
        EXPECT_EQ(system->pages->size(), c.pagesPrinted);
        ASSERT_GE(shown.size(), 2u);
        // The card's page numbers are one-based: index 0 reads as Page 1 of 5.
        EXPECT_EQ(shown[0], "print.docName | Page 1 of 5");
        EXPECT_EQ(shown[1], "print.docName | Page 2 of 5");
        if (c.user == User::waits) {
            EXPECT_EQ(shown.back(), "print.docName | Page 5 of 5");
        }
        // Neither the end nor a cancel leaves a card: a cancel is no failure.
        if (window) {
            EXPECT_TRUE(controller().state().content.overlay.isNone());
        }
    }
}

TEST_F(RecordPrintCommands, NoDocumentNoCommand) {
    // The window holds one item, so selecting index 5 leaves no document to print or preview, and
    // neither command posts work or opens a window.
    RecordWindowProbe(controller()).state().content.selected = 5;
    controller().printing()->print();
    controller().printing()->openPreview();
    EXPECT_TRUE(window->host.posted.empty());
    EXPECT_TRUE(previews.empty());
}

TEST_F(RecordPrintCommands, PreviewOpensOnceAndReportsItsChanges) {
    system->stored.useA4 = true;
    system->stored.settings.marginTop = 20;
    controller().printing()->openPreview();
    ASSERT_EQ(previews.size(), 1u);
    PrintPreviewController& preview = previews[0]->preview();
    EXPECT_TRUE(preview.useA4);
    EXPECT_EQ(preview.doc.settings.marginTop, 20);
    EXPECT_EQ(preview.printerPaper, PrintPaper::a4());  // no printer at all

    // Each adjustment is saved at once: setting top to 30 stores a top margin of 30.
    preview.setAdjustableValue("top", 30);
    EXPECT_EQ(system->stored.settings.marginTop, 30);

    // A second preview replaces the first, built from the current view.
    RecordWindowProbe(controller()).state().content.window = TimeWindow(0.5, 1);
    controller().printing()->openPreview();
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0]->destroys, 1);
    // Built after zooming to part of the record, so its statistics cover the shown range.
    EXPECT_EQ(previews[1]->preview().doc.statsTitle, "Shown range");
    controller().printing()->closePreview();
    EXPECT_EQ(previews[1]->destroys, 1);
    controller().printing()->closePreview();  // already closed
    EXPECT_EQ(previews[1]->destroys, 1);
}

TEST_F(RecordPrintCommands, PrintFromThePreviewPrintsTheWindowsCurrentViewWithItsSettings) {
    controller().printing()->openPreview();
    ASSERT_EQ(previews.size(), 1u);
    PrintPreviewController& preview = previews[0]->preview();
    PrintSettings settings = preview.doc.settings;
    settings.includeChart = false;
    preview.applySettings(settings);
    RecordWindowProbe(controller()).state().content.window = TimeWindow(0.9, 1);  // zoomed after the preview opened
    // Calls the owner the way the preview's Print button does; the settings are saved at once,
    // while the print waits for the posted turn.
    preview.owner.lock()->previewPrintRequested(preview.doc.settings);  // its Print button
    EXPECT_FALSE(system->stored.settings.includeChart);
    window->host.runPosted();
    ASSERT_NE(system->pages, nullptr);
    // 31 rows, no chart: one table page, with the zoomed range's first sample.
    ASSERT_EQ(system->pages->size(), 1u);
    const auto texts = system->pages->front().texts();
    // Zooming to 0.9–1 of 300 samples starts at sample 270, so "270" must appear on the page.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "270"), texts.end());
}

TEST_F(RecordPrintCommands, RefreshRebuildsTheOpenPreview) {
    controller().printing()->refreshPreview();  // none open: nothing
    controller().printing()->openPreview();
    PrintPreviewController& preview = previews[0]->preview();
    preview.page = 4;
    RecordWindowProbe(controller()).state().content.window = TimeWindow(0.9, 1);
    controller().printing()->refreshPreview();
    // 0.9 to 1 of the 300 samples spans 270 through 300, which is 31 counting both ends.
    EXPECT_EQ(preview.doc.range.count(), 31);
    // Rebuilding the preview returns it to its first page.
    EXPECT_EQ(preview.page, 1);
}

}}  // namespace ZVR_UNIT_ID
