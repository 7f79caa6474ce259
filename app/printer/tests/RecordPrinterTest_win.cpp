// Prints records through the system's printers under Wine, which hands the
// jobs to CUPS. Each job's name starts with ZVR8_PRINT_DOC; what the program
// expects of each PDF (job name, page count, paper size) goes to
// ZVR8_PRINT_REPORT, one job a line, so that the calling script can find the
// PDFs the printer made and check them.
#include "Win32Kit/HAlign.h"
#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/PrintDialog.h"
#include "Win32Kit/tests/DialogDriver.h"
#include "app/print/PrintDocumentBuilder.h"
#include "app/print/RecordPrinting.h"
#include "app/print/WindowsPrintSystem_win.h"
#include "app/tests/RecordViewSamples.h"
#include "common/Environment.h"
#include "common/Utf.h"
#include "core/text/L10n.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace RecordViewSamples;

// The job's name is the text of "print.docName": each job gets its own.
void nameTheJob(const std::string& name) {
    LanguageBundle english{"en-US", "English", "Segoe UI", 1, {{"print.docName", name}}};
    L10n::shared().boot("en-US", LanguageCatalog({english}, "lang"));
}

std::string jobName(const std::string& suffix) {
    return Environment::variable("ZVR8_PRINT_DOC").value_or("zvr8-record") + "-" + suffix;
}

void report(const std::string& job, std::int64_t pages, const PrintPaper& paper) {
    const auto path = Environment::variable("ZVR8_PRINT_REPORT");
    if (!path) return;
    std::ofstream(Utf::toPath(*path), std::ios::app)
        << job << " " << pages << " " << paper.widthMM << " " << paper.heightMM << "\n";
}

// The preferences in a scratch folder; the "dialog" is the default printer
// opened silently in the orientation asked for.
class SilentPrintSystem : public WindowsPrintSystem {
public:
    using WindowsPrintSystem::WindowsPrintSystem;
    std::unique_ptr<PrintTarget> showPrintDialog(const std::optional<std::string>& name,
                                                 bool landscape) override {
        auto printer = PrintDialog::target(name, landscape);
        if (!printer) return nullptr;
        paper = PrinterPageGeometry::paperOf(printer->metrics());
        return targetOver(std::move(printer));
    }
    PrintPaper paper;
};

class RecordPrinter : public testing::Test {
protected:
    static void SetUpTestSuite() { GDIPlus::startup(); }
    static void TearDownTestSuite() { GDIPlus::shutdown(); }

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zvr8-print-prefs-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string folderText() const { return Utf::fromPath(folder); }

    // 300 samples of a download, with marks, laid out in the orientation.
    static PrintDocument record(bool landscape) {
        RecordView::Content content = memoryContent({300});
        content.items[0].dataset.annotations = {
            ChartAnnotation("box", ChartAnnotation::Kind::box, 40, 51, 90, 55, 0x1E64C8, 2),
            ChartAnnotation("text", ChartAnnotation::Kind::text, 150, 55, 150, 55, 0x1E8C3C, 14,
                            std::string("Noon")),
        };
        PrintSettings settings;
        settings.landscape = landscape;
        return *makePrintDocument(content, settings);
    }

    std::filesystem::path folder;
};

TEST_F(RecordPrinter, PrintsARecordInBothOrientationsWithoutADialog) {
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        const std::string job = jobName(landscape ? "landscape" : "portrait");
        nameTheJob(job);
        SilentPrintSystem system(nullptr, folderText());
        const PrintDocument document = record(landscape);
        ASSERT_EQ(RecordPrinting::print(document, system), RecordPrinting::Result::printed);
        // The device's orientation was saved; the pages are the document's for its paper.
        EXPECT_EQ(system.loadPreferences().settings.landscape, landscape);
        EXPECT_EQ(system.paper.widthMM > system.paper.heightMM, landscape);
        PrintDocument laidOut = document;
        laidOut.settings.landscape = landscape;
        const std::int64_t pages = laidOut.pageCount(system.paper);
        EXPECT_GE(pages, 2);
        report(job, pages, system.paper);
    }
}

TEST_F(RecordPrinter, ThePrintDialogAcceptedPrintsOnce) {
    const std::string job = jobName("dialog");
    nameTheJob(job);
    WindowsPrintSystem system(nullptr, folderText());
    const PrintDocument document = record(false);
    RecordPrinting::Result result;
    {
        DialogDriver driver([](HWND dialog) { DialogDriver::press(dialog, IDOK); });
        result = RecordPrinting::print(document, system);
        EXPECT_TRUE(driver.found());
    }
    ASSERT_EQ(result, RecordPrinting::Result::printed);
    const auto printer = PrintDialog::target(system.loadPreferences().printerName, false);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(system.loadPreferences().printerName, printer->deviceName());
    const PrintPaper paper = PrinterPageGeometry::paperOf(printer->metrics());
    report(job, document.pageCount(paper), paper);
}

TEST_F(RecordPrinter, TheDialogCancelledPrintsNothing) {
    WindowsPrintSystem system(nullptr, folderText());
    DialogDriver driver([](HWND dialog) { DialogDriver::press(dialog, IDCANCEL); });
    EXPECT_EQ(RecordPrinting::print(record(false), system), RecordPrinting::Result::dialogCancelled);
    EXPECT_TRUE(driver.found());
    EXPECT_FALSE(std::filesystem::exists(folder / "print-settings.json"));
}

}  // namespace
