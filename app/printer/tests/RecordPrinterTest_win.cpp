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
#include "core/benchmarks/LiveLogDataset.h"
#include "core/text/L10n.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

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

// A job stopped before its end reports "cancelled" for its pages: the script
// then expects no PDF of it.
void report(const std::string& job, const std::string& pages, const PrintPaper& paper) {
    const auto path = Environment::variable("ZVR8_PRINT_REPORT");
    if (!path) return;
    std::ofstream(Utf::toPath(*path), std::ios::app)
        << job << " " << pages << " " << paper.widthMM << " " << paper.heightMM << "\n";
}

void report(const std::string& job, std::int64_t pages, const PrintPaper& paper) {
    report(job, std::to_string(pages), paper);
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

// A window of the test's own thread, as the program's windows share the UI
// thread with the print job: another thread asks it and times each answer.
// A message it gets stands for the user's cancel.
class AnsweringWindow {
public:
    static constexpr UINT ask = WM_APP + 1;
    static constexpr UINT cancel = WM_APP + 2;

    AnsweringWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &AnsweringWindow::procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ZVR8PrintAnswering";
        RegisterClassW(&windowClass);
        hwnd = CreateWindowExW(0, windowClass.lpszClassName, L"answering", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                               nullptr, nullptr, windowClass.hInstance, nullptr);
    }
    ~AnsweringWindow() {
        if (hwnd != nullptr) DestroyWindow(hwnd);
    }
    AnsweringWindow(const AnsweringWindow&) = delete;
    AnsweringWindow& operator=(const AnsweringWindow&) = delete;

    HWND hwnd = nullptr;
    static inline std::atomic<bool> cancelReceived{false};

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == ask) return 1;
        if (message == cancel) {
            cancelReceived = true;
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

// Counts the pages and answers the window's cancel.
class CountingProgress final : public PrintJobProgress {
public:
    void pageStarting(int pageIndex, int pageCount) override {
        page = pageIndex;
        pages = pageCount;
        if (pageIndex == 0) started = std::chrono::steady_clock::now();
    }
    bool cancelled() override { return AnsweringWindow::cancelReceived; }

    std::atomic<int> page{-1};
    int pages = 0;
    std::chrono::steady_clock::time_point started;
};

// A live log of 10^6 samples, the chart page and 11,112 table pages on A4:
// the other thread asks the window every 50 ms while it prints, and cancels
// the job once page 25 is under way. The answers must come while pages
// print, not after the job; the cancelled job leaves no PDF. With
// ZVR8_PRINT_LONG set the whole record prints.
TEST_F(RecordPrinter, ALongRecordPrintsWhileTheWindowsAnswerAndACancelStopsIt) {
    const bool whole = Environment::variable("ZVR8_PRINT_LONG").has_value();
    const std::string job = jobName(whole ? "long" : "long-cancelled");
    nameTheJob(job);
    RecordView::Content content;
    content.items.emplace_back(liveLogDataset(1'000'000, 29, true), std::nullopt, std::nullopt, "long.rvq");
    content.source = RecordView::Source::file("long.rvq", SignedJSON::Verification::valid);
    const PrintDocument document = *makePrintDocument(content, PrintSettings{});
    SilentPrintSystem system(nullptr, folderText());
    AnsweringWindow window;
    ASSERT_NE(window.hwnd, nullptr);
    AnsweringWindow::cancelReceived = false;
    CountingProgress progress;

    constexpr int cancelAtPage = 25;
    std::atomic<bool> done{false};
    std::mutex answersMutex;
    std::vector<std::pair<int, double>> answers;  // the page under way, the answer's time in ms
    std::thread asker([&] {
        while (!done) {
            const auto asked = std::chrono::steady_clock::now();
            DWORD_PTR result = 0;
            const bool answered =
                SendMessageTimeoutW(window.hwnd, AnsweringWindow::ask, 0, 0, SMTO_NORMAL, 30'000, &result) != 0;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
            const int page = progress.page;
            if (answered && !done) {
                std::lock_guard lock(answersMutex);
                answers.emplace_back(page, ms);
            }
            if (!whole && page >= cancelAtPage) PostMessageW(window.hwnd, AnsweringWindow::cancel, 0, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const RecordPrinting::Result result = RecordPrinting::print(document, system, progress);
    const auto ended = std::chrono::steady_clock::now();
    done = true;
    asker.join();

    const int printed = progress.page + 1;
    const double seconds = std::chrono::duration<double>(ended - progress.started).count();
    double slowest = 0;
    std::size_t duringThePages = 0;
    for (const auto& [page, ms] : answers) {
        slowest = std::max(slowest, ms);
        if (page >= 0 && page + 1 < progress.pages) ++duringThePages;
    }
    std::printf("long record: %d of %d pages in %.1f s, %.1f pages/s; %zu answers while printing, slowest %.0f ms\n",
                printed, progress.pages, seconds, printed / seconds, duringThePages, slowest);
    PrintDocument laidOut = document;
    laidOut.settings.landscape = system.loadPreferences().settings.landscape;
    EXPECT_EQ(progress.pages, laidOut.pageCount(system.paper));
    EXPECT_GT(progress.pages, 11'000);
    EXPECT_GE(duringThePages, 3u) << "the window did not answer while pages printed";
    if (whole) {
        EXPECT_EQ(result, RecordPrinting::Result::printed);
        report(job, progress.pages, system.paper);
    } else {
        EXPECT_EQ(result, RecordPrinting::Result::cancelled);
        EXPECT_GE(printed, cancelAtPage);
        EXPECT_LT(printed, progress.pages);
        report(job, "cancelled", system.paper);
    }
}

TEST_F(RecordPrinter, TheDialogCancelledPrintsNothing) {
    WindowsPrintSystem system(nullptr, folderText());
    DialogDriver driver([](HWND dialog) { DialogDriver::press(dialog, IDCANCEL); });
    EXPECT_EQ(RecordPrinting::print(record(false), system), RecordPrinting::Result::dialogCancelled);
    EXPECT_TRUE(driver.found());
    EXPECT_FALSE(std::filesystem::exists(folder / "print-settings.json"));
}

}  // namespace
