// Prints records through the system's printers under Wine, which hands the
// jobs to CUPS. Each job's name starts with ZVR8_PRINT_DOC; what the program
// expects of each PDF (job name, page count, paper size) goes to
// ZVR8_PRINT_REPORT, one job a line, so that the calling script can find the
// PDFs the printer made and check them. Beside the report goes each job's
// first page as the program composes it (a PGM named after the job), which the
// script compares with the printed page.
#include "Win32Kit/HAlign.h"
#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/PrintDialog.h"
#include "Win32Kit/PrinterPageBitmap.h"
#include "Win32Kit/tests/DialogDriver.h"
#include "Win32Kit/tests/ScreenPixels.h"
#include "app/main/RecordWindowWiring_win.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/print/PrintDocumentBuilder.h"
#include "app/print/RecordPrintProgress.h"
#include "app/print/RecordPrinting.h"
#include "app/print/WindowsPrintSystem_win.h"
#include "app/print/WindowsPrinter_win.h"
#include "app/record/RecordWindow_win.h"
#include "app/tests/RecordViewSamples.h"
#include "common/Environment.h"
#include "common/Utf.h"
#include "core/benchmarks/LiveLogDataset.h"
#include "core/text/L10n.h"

#include <gtest/gtest.h>

#include <gdiplus.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;

// The job's name is the text of "print.docName": each job gets its own. The
// Chinese UI has the texts of its page too.
void nameTheJob(const std::string& name, bool chinese = false, std::map<std::string, std::string> texts = {}) {
    texts["print.docName"] = name;
    if (!chinese) {
        LanguageBundle english{"en-US", "English", "Segoe UI", 1, std::move(texts)};
        L10n::shared().boot("en-US", LanguageCatalog({english}, "lang"));
        return;
    }
    LanguageBundle zh{"zh-Hant",
                      "\u7e41\u9ad4\u4e2d\u6587",
                      "Microsoft JhengHei UI",
                      1,
                      {{"print.reportTitle", "{0} \u97f3\u58d3\u91cf\u6e2c\u5831\u544a"},
                       {"print.meta.model", "\u578b\u865f"},
                       {"print.meta.weighting", "\u52a0\u6b0a"},
                       {"print.meta.pair", "{0}\uff1a{1}"},
                       {"print.footer.page", "\u7b2c {0} \u9801\uff0c\u5171 {1} \u9801"},
                       {"table.time", "\u6642\u9593"},
                       {"table.level", "\u97f3\u58d3\u4f4d\u6e96"}}};
    for (auto& [key, text] : texts) zh.strings[key] = text;
    L10n::shared().boot("zh-Hant", LanguageCatalog({zh}, "lang"));
}


std::string jobName(const std::string& suffix) {
    return Environment::variable("ZVR8_PRINT_DOC").value_or("zvr8-record") + "-" + suffix;
}

// The first page as it goes to the printer, on the whole sheet (white outside
// the printable area) at the image's resolution, as a binary PGM; answers its
// horizontal resolution.
double writeFirstPage(const std::filesystem::path& path, const PrintDocument& document, const PageMetrics& device) {
    PrinterPageBitmap page(device);
    CanvasDrawTarget target(page.startPage());
    RecordPrinting::renderPrinterPage(target, 0, PrinterPageGeometry::of(device, document.settings), document);
    const PrinterPageBitmap::Scale scale = PrinterPageBitmap::imageScale(device);
    const int width = static_cast<int>(device.physicalWidthPx * scale.x);
    const int height = static_cast<int>(device.physicalHeightPx * scale.y);
    const int left = static_cast<int>(device.offsetXPx * scale.x), top = static_cast<int>(device.offsetYPx * scale.y);
    std::vector<unsigned char> gray(static_cast<std::size_t>(width) * height, 255);
    const OffscreenBitmap& image = page.image();
    Gdiplus::Rect all(0, 0, image.width(), image.height());
    Gdiplus::BitmapData data{};
    if (Gdiplus::DllExports::GdipBitmapLockBits(image.bmp(), &all, Gdiplus::ImageLockModeRead,
                                                PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return 0;
    for (int y = 0; y < image.height() && top + y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
        for (int x = 0; x < image.width() && left + x < width; ++x) {
            const std::uint8_t* p = row + 4 * x;  // blue, green, red, alpha
            gray[static_cast<std::size_t>(top + y) * width + left + x] =
                static_cast<unsigned char>((299 * p[2] + 587 * p[1] + 114 * p[0]) / 1000);
        }
    }
    Gdiplus::DllExports::GdipBitmapUnlockBits(image.bmp(), &data);
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(gray.data()), static_cast<std::streamsize>(gray.size()));
    return device.dpiX * scale.x;
}

void report(const std::string& job, std::int64_t pages, const PrintPaper& paper, const PrintDocument& document,
            const PageMetrics& device) {
    const auto path = Environment::variable("ZVR8_PRINT_REPORT");
    if (!path) return;
    const std::filesystem::path reportPath = Utf::toPath(*path);
    const double dpi = writeFirstPage(reportPath.parent_path() / (job + ".pgm"), document, device);
    std::ofstream(reportPath, std::ios::app)
        << job << " " << pages << " " << paper.widthMM << " " << paper.heightMM << " " << dpi << "\n";
}

// A job stopped before its end, by a cancel or a refused page, is reported
// "cancelled": the script then expects no PDF of it.
void reportCancelled(const std::string& job) {
    const auto path = Environment::variable("ZVR8_PRINT_REPORT");
    if (!path) return;
    std::ofstream(Utf::toPath(*path), std::ios::app) << job << " cancelled 0 0 0\n";
}

// The system's printer, which refuses the second page put on it; `sent`
// counts the pages put on it, the refused one too.
class SecondPageRefusingPrinter : public WindowsPrinter {
public:
    SecondPageRefusingPrinter(std::shared_ptr<PrinterTarget> printer, int& sent)
        : WindowsPrinter(std::move(printer)), sent_(sent) {}

protected:
    bool send(const PrinterPageBitmap& page, HDC printer) override {
        return ++sent_ != 2 && WindowsPrinter::send(page, printer);
    }

private:
    int& sent_;
};

// The preferences in a scratch folder; the "dialog" is the default printer
// opened silently in the orientation asked for.
class SilentPrintSystem : public WindowsPrintSystem {
public:
    using WindowsPrintSystem::WindowsPrintSystem;
    std::unique_ptr<ChosenPrinter> showPrintDialog(const std::optional<std::string>& name,
                                                 bool landscape) override {
        auto printer = PrintDialog::target(name, landscape);
        if (!printer) return nullptr;
        device = printer->metrics();
        paper = PrinterPageGeometry::paperOf(device);
        return printerOver(std::move(printer));
    }
    PageMetrics device;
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

    // 300 samples of a download, with marks (one in Chinese), laid out in the
    // orientation.
    static PrintDocument record(bool landscape) {
        RecordView::Content content = memoryContent({300});
        content.items[0].dataset.annotations = {
            ChartAnnotation("box", ChartAnnotation::Kind::box, 40, 51, 90, 55, 0x1E64C8, 2),
            ChartAnnotation("text", ChartAnnotation::Kind::text, 150, 55, 150, 55, 0x1E8C3C, 14,
                            std::string("Noon")),
            ChartAnnotation("chinese", ChartAnnotation::Kind::text, 200, 53, 200, 53, 0x1E8C3C, 14,
                            std::string("Peak 72 dB \u566a\u97f3\u6e2c\u8a66")),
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
        SilentPrintSystem system({}, folderText());
        const PrintDocument document = record(landscape);
        ASSERT_EQ(RecordPrinting::print(document, system), RecordPrinting::Result::printed);
        // The device's orientation was saved; the pages are the document's for its paper.
        EXPECT_EQ(system.loadPreferences().settings.landscape, landscape);
        EXPECT_EQ(system.paper.widthMM > system.paper.heightMM, landscape);
        PrintDocument laidOut = document;
        laidOut.settings.landscape = landscape;
        const std::int64_t pages = laidOut.pageCount(system.paper);
        EXPECT_GE(pages, 2);
        report(job, pages, system.paper, laidOut, system.device);
    }
}

TEST_F(RecordPrinter, PrintsAChineseRecordWithTheGlyphsThePreviewShows) {
    const std::string job = jobName("chinese");
    nameTheJob(job, true);
    SilentPrintSystem system({}, folderText());
    const PrintDocument document = record(false);
    ASSERT_EQ(RecordPrinting::print(document, system), RecordPrinting::Result::printed);
    report(job, document.pageCount(system.paper), system.paper, document, system.device);
}

// A page the printer refuses ends the job there as failed, with nothing of
// it on paper.
TEST_F(RecordPrinter, ARefusedPageFailsTheJobAndPrintsNothing) {
    const std::string job = jobName("refused");
    nameTheJob(job);
    struct RefusingSystem : SilentPrintSystem {
        using SilentPrintSystem::SilentPrintSystem;
        std::unique_ptr<ChosenPrinter> showPrintDialog(const std::optional<std::string>& name,
                                                     bool landscape) override {
            auto printer = PrintDialog::target(name, landscape);
            if (!printer) return nullptr;
            return std::make_unique<SecondPageRefusingPrinter>(std::move(printer), sent);
        }
        int sent = 0;
    } system({}, folderText());
    const PrintDocument document = record(false);
    ASSERT_GE(document.pageCount(PrintPaper::a4()), 3);
    EXPECT_EQ(RecordPrinting::print(document, system), RecordPrinting::Result::failed);
    EXPECT_EQ(system.sent, 2) << "the job goes on past the refused page";
    reportCancelled(job);
}

TEST_F(RecordPrinter, ThePrintDialogAcceptedPrintsOnce) {
    const std::string job = jobName("dialog");
    nameTheJob(job);
    WindowsPrintSystem system({}, folderText());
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
    report(job, document.pageCount(paper), paper, document, printer->metrics());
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

// The screen where a window lies, as a 32-bit BMP file.
void saveScreenOf(HWND window, const std::filesystem::path& path) {
    RECT area{};
    GetWindowRect(window, &area);
    const ScreenPixels screen = ScreenPixels::ofScreen(area);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) pixels.push_back(screen.at(x, y));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = screen.width();
    header.biHeight = -screen.height();  // top row first
    header.biPlanes = 1;
    header.biBitCount = 32;
    const auto bytes = static_cast<DWORD>(pixels.size() * sizeof(std::uint32_t));
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + bytes;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(bytes));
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
        nameTheJob(job, false, {{"print.footer.page", "Page {0} of {1}"}, {"dialog.cancel", "Cancel"}});
        const auto window = makeWiredRecordWindow(
            {RecordView::Item(liveLogDataset(c.samples, 29, true), std::nullopt, std::nullopt, "long.rvq")},
            RecordView::Source::file("long.rvq", SignedJSON::Verification::valid), 0);
        ASSERT_TRUE(window->host().openWindow("Record", 1120, 740));
        const HWND hwnd = RecordWindow::of(*window).hwnd();
        const PrintDocument document = *makePrintDocument(window->state(), PrintSettings{});
        SilentPrintSystem system({}, folderText());
        RecordPrintProgress card(window);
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
        EXPECT_TRUE(window->state().content.overlay.isNone()) << "the page card stays, or a failure shows";
        if (c.cancelAtPage < 0) {
            EXPECT_EQ(result, RecordPrinting::Result::printed);
            report(job, progress.pages, system.paper, laidOut, system.device);
        } else {
            EXPECT_GT(progress.pages, 11'000);
            EXPECT_EQ(result, RecordPrinting::Result::cancelled);
            EXPECT_GE(printed, c.cancelAtPage);
            EXPECT_LT(printed, progress.pages);
            reportCancelled(job);
        }
        window->host().destroyWindow();
    }
}

TEST_F(RecordPrinter, TheDialogCancelledPrintsNothing) {
    WindowsPrintSystem system({}, folderText());
    DialogDriver driver([](HWND dialog) { DialogDriver::press(dialog, IDCANCEL); });
    EXPECT_EQ(RecordPrinting::print(record(false), system), RecordPrinting::Result::dialogCancelled);
    EXPECT_TRUE(driver.found());
    EXPECT_FALSE(std::filesystem::exists(folder / "print-settings.json"));
}

}}  // namespace ZVR_UNIT_ID
