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
#include "app/print/RecordPrintProgress.h"
#include "app/print/RecordPrinting.h"
#include "app/print/WindowsPrintSystem_win.h"
#include "app/record/RecordWindow_win.h"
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
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace RecordViewSamples;

// The job's name is the text of "print.docName": each job gets its own.
void nameTheJob(const std::string& name, std::map<std::string, std::string> texts = {}) {
    texts["print.docName"] = name;
    LanguageBundle english{"en-US", "English", "Segoe UI", 1, std::move(texts)};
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

// The record window's own progress, with the page under way kept where the
// asking thread can read it.
class WatchedProgress final : public PrintJobProgress {
public:
    explicit WatchedProgress(PrintJobProgress& shown) : shown_(shown) {}
    void pageStarting(int pageIndex, int pageCount) override {
        if (pageIndex == 0) started = std::chrono::steady_clock::now();
        pages = pageCount;
        page = pageIndex;
        shown_.pageStarting(pageIndex, pageCount);
    }
    bool cancelled() override { return shown_.cancelled(); }

    std::atomic<int> page{-1};
    std::atomic<int> pages{0};
    std::chrono::steady_clock::time_point started;

private:
    PrintJobProgress& shown_;
};

// The screen where a window lies, as a 24-bit BMP file.
void saveScreenOf(HWND window, const std::filesystem::path& path) {
    RECT area{};
    GetWindowRect(window, &area);
    const int w = area.right - area.left, h = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 24;
    const int stride = (w * 3 + 3) / 4 * 4;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(h), pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
              DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

// A live log in a record window of the program, printed as the window
// prints it, at 10^3 samples (13 pages on A4) and at 10^6 (the chart page and
// 11,112 table pages). Another thread asks the window every 50 ms while it
// prints and, on the large one, presses Esc once page 12 is under way, which
// takes the page card away and so cancels the job. The answers must come
// while pages print, not after the job; the cancelled job leaves no PDF.
// With ZVR8_PRINT_LONG set the large record prints whole; with
// ZVR8_PRINT_SHOT the screen of the window at page 9 is kept there.
TEST_F(RecordPrinter, ALongRecordPrintsWhileTheWindowsAnswerAndACancelStopsIt) {
    const bool whole = Environment::variable("ZVR8_PRINT_LONG").has_value();
    const auto shot = Environment::variable("ZVR8_PRINT_SHOT");
    struct Case {
        std::size_t samples;
        int cancelAtPage;  // -1: never
    };
    for (const Case& c : {Case{1'000, -1}, Case{1'000'000, whole ? -1 : 12}}) {
        SCOPED_TRACE(c.samples);
        const std::string job = jobName(std::to_string(c.samples) + (c.cancelAtPage < 0 ? "" : "-cancelled"));
        nameTheJob(job, {{"print.footer.page", "Page {0} of {1}"}, {"dialog.ok", "OK"}});
        const auto window = RecordWindow::make(
            {RecordView::Item(liveLogDataset(c.samples, 29, true), std::nullopt, std::nullopt, "long.rvq")},
            RecordView::Source::file("long.rvq", SignedJSON::Verification::valid), 0);
        ASSERT_TRUE(window->host().openWindow("Record", 1120, 740));
        window->refreshStats();
        const HWND hwnd = RecordWindow::of(*window).hwnd();
        const PrintDocument document = *makePrintDocument(window->state, PrintSettings{});
        SilentPrintSystem system(nullptr, folderText());
        RecordPrintProgress card([&window] { return window.get(); });
        WatchedProgress progress(card);

        std::atomic<bool> done{false};
        std::mutex answersMutex;
        std::vector<std::pair<int, double>> answers;  // the page under way, the answer's time in ms
        std::thread asker([&] {
            bool shotTaken = false;
            while (!done) {
                const auto asked = std::chrono::steady_clock::now();
                DWORD_PTR result = 0;
                const bool answered = SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 30'000, &result) != 0;
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
                const int page = progress.page;
                if (answered && !done) {
                    std::lock_guard lock(answersMutex);
                    answers.emplace_back(page, ms);
                }
                if (shot && !shotTaken && page >= 8) {
                    saveScreenOf(hwnd, Utf::toPath(*shot));
                    shotTaken = true;
                }
                if (c.cancelAtPage >= 0 && page >= c.cancelAtPage) PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        const RecordPrinting::Result result = RecordPrinting::print(document, system, progress);
        const auto ended = std::chrono::steady_clock::now();
        done = true;
        asker.join();
        card.finish();

        const int printed = progress.page + 1;
        const double seconds = std::chrono::duration<double>(ended - progress.started).count();
        double slowest = 0;
        std::size_t duringThePages = 0;
        for (const auto& [page, ms] : answers) {
            slowest = std::max(slowest, ms);
            if (page >= 0 && page + 1 < progress.pages) ++duringThePages;
        }
        std::printf("%zu samples: %d of %d pages in %.1f s, %.2f pages/s; %zu answers while printing, "
                    "slowest %.0f ms\n",
                    c.samples, printed, progress.pages.load(), seconds, printed / seconds, duringThePages, slowest);
        PrintDocument laidOut = document;
        laidOut.settings.landscape = system.loadPreferences().settings.landscape;
        EXPECT_EQ(progress.pages, laidOut.pageCount(system.paper));
        EXPECT_GE(duringThePages, 3u) << "the window did not answer while pages printed";
        EXPECT_TRUE(window->state.content.overlay.isNone()) << "the page card stays, or a failure shows";
        if (c.cancelAtPage < 0) {
            EXPECT_EQ(result, RecordPrinting::Result::printed);
            report(job, progress.pages, system.paper);
        } else {
            EXPECT_GT(progress.pages, 11'000);
            EXPECT_EQ(result, RecordPrinting::Result::cancelled);
            EXPECT_GE(printed, c.cancelAtPage);
            EXPECT_LT(printed, progress.pages);
            report(job, "cancelled", system.paper);
        }
        window->host().destroyWindow();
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
