// Timed figures of the offscreen render under Wine, measured in one run so
// that only their ratios mean something (Google Benchmark does not build for
// MinGW here, and CTest does not run this tool):
//   1. one full render of the main view at 1024 x 720 beside a bare GDI+ fill
//      of the same bitmap plus the same text draws (goal: within 2x);
//   2. the chart painter on the GDI+ canvas with 10^3, 10^5 and 10^6 visible
//      points in a 600-px plot (goal: 10^6 within 5x of 10^3);
//   3. the main window live on the simulated meter for 60 s: the process's
//      CPU use (goal: 10 % of a core or less) and its CPU time per live
//      sample against the CPU time of one full render (goal: 0.25x or less);
//   4. a record window's hover repaint with 10^6 samples against one with
//      10^3 (goal: within 1.5x);
//   5. a record window opened from a signed file of a live log of 10^3, 10^6
//      and 10^7 samples: the open (read, load and verify, window shown and
//      painted) and one full repaint, as ratios to 10^3, and 10^7 to 10^6
//      (goal: at most 11); the open beside the library's load and verify of
//      the same file alone (goal: within 1.05x), and both beside reading and
//      hashing the file alone with SHA-512 (the least a verified open does;
//      the goal is within 2.5x of sha512sum run natively, which this tool
//      cannot run, so compare by hand); and the peak working set
//      per sample that opening the 10^6 and 10^7 files adds, measured in a
//      fresh process of this tool (goal: at most 40 bytes). The files are
//      made once in the temporary folder and kept for later runs;
//   6. the print preview of a record window opened from those files, from
//      the preview command to the end of the preview window's first paint,
//      beyond the same with the 10^3 file, beside the open beyond the 10^3
//      file's open (goal: within 0.25x at 10^6 and 10^7);
//   7. Save As and the CSV export of the window of figure 5 beside its open,
//      beyond the 10^3 file's (goals: 1.5x and 1.0x), and the peak working
//      set per sample each adds, in a fresh process (goal: at most 8 bytes).
// Run (it takes some minutes, longer than wine-run's default time-out):
//   ZVR8_WINE_TIMEOUT=900 tools/wine-run build/windows/app/benchmarks/RenderTiming.exe [FIGURE...]
// where FIGURE is render, chart, hover, live, record, preview or writes; all
// seven when none is named.
#include "app/benchmarks/RenderTimingRecords_win.h"
#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/Win32App.h"
#include "app/main/MainViewDrawing.h"
#include "app/main/MainWindow_win.h"
#include "app/main/RecordWindowWiring_win.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/ChartPainter.h"
#include "core/records/OwnedChart.h"
#include "app/paint/Palette.h"
#include "app/paint/Picture.h"
#include "app/print/PrintPreviewWindow_win.h"
#include "app/print/RecordWindowPrinting_win.h"
#include "app/record/RecordSaving.h"
#include "app/record/RecordWindow_win.h"
#include "app/render/MainViewRenderState.h"
#include "common/AtomicFile.h"
#include "common/Utf.h"
#include "common/HeldFile.h"
#include "core/benchmarks/LiveLogDataset.h"
#include "core/files/DatasetFile.h"
#include "core/files/DatasetFileReader.h"
#include "core/files/Ed25519.h"
#include "core/files/Ed25519Signer.h"
#include "core/text/L10n.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include <psapi.h>

using namespace RenderTimingRecords;

namespace {

// Microseconds per call of each function: the fastest of several batches,
// each long enough to outlast the clock's grain. The functions take turns
// batch by batch, so that a busy spell of the machine (it is shared) or a
// pause of Wine weighs on all of them alike.
std::vector<double> microsecondsPerCall(const std::vector<std::function<void()>>& calls) {
    std::vector<int> perBatch;
    for (const auto& call : calls) {
        call();  // warm: fonts, brushes, caches
        int n = 1;
        for (;;) {
            const auto start = Clock::now();
            for (int i = 0; i < n; ++i) call();
            if (Clock::now() - start > std::chrono::milliseconds(100)) break;
            n *= 2;
        }
        perBatch.push_back(n);
    }
    std::vector<double> best(calls.size(), 1e300);
    for (int round = 0; round < 7; ++round) {
        for (std::size_t k = 0; k < calls.size(); ++k) {
            const auto start = Clock::now();
            for (int i = 0; i < perBatch[k]; ++i) calls[k]();
            const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
            best[k] = std::min(best[k], spent.count() / perBatch[k]);
        }
    }
    return best;
}

// CPU seconds (user and kernel) from a pair of FILETIMEs.
double cpuSeconds(const FILETIME& kernel, const FILETIME& user) {
    const auto ticks = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) * 1e-7;
}

double threadCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return cpuSeconds(kernel, user);
}

double processCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return cpuSeconds(kernel, user);
}

// CPU seconds of the calling thread per call, over enough calls to outlast
// the coarse grain of thread times under Wine.
double cpuSecondsPerCall(const std::function<void()>& call, int calls) {
    call();
    const double start = threadCpuSeconds();
    for (int i = 0; i < calls; ++i) call();
    return (threadCpuSeconds() - start) / calls;
}

// The main window that counts its paints and the live samples they showed.
class CountingMainWindow final : public MainWindow {
public:
    CountingMainWindow() : MainWindow(AppPreferences{}, std::string("SIM")) {}

    void handlePaint() override {
        const auto start = Clock::now();
        MainWindow::handlePaint();
        paintSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++paints;
        if (controller().content().trend != shownTrend) {
            shownTrend = controller().content().trend;
            ++samples;
        }
    }

    std::vector<std::optional<double>> shownTrend;
    int paints = 0;
    int samples = 0;
    double paintSeconds = 0;
};

void liveFigures(double fullRenderCpu) {
    auto window = std::make_shared<CountingMainWindow>();
    if (!window->start()) {
        std::printf("live main window: could not open a window\n");
        return;
    }
    // Connected and showing readings before the count starts.
    pumpFor(std::chrono::seconds(5));
    window->paints = window->samples = 0;
    window->paintSeconds = 0;
    const double cpuStart = processCpuSeconds();
    const auto wallStart = Clock::now();
    pumpFor(std::chrono::seconds(60));
    const double cpu = processCpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const double perSample = window->samples > 0 ? cpu / window->samples : 0;
    std::printf("live main window, %.0f s on the simulated meter: %.1f %% of a core (goal <= 10 %%); "
                "%d paints, %d samples, %.1f ms in paint per paint\n",
                wall, 100 * cpu / wall, window->paints, window->samples,
                window->paints > 0 ? 1000 * window->paintSeconds / window->paints : 0.0);
    std::printf("live main window: CPU %.1f ms per live sample, full render CPU %.1f ms, ratio %.2f (goal <= 0.25)\n",
                1000 * perSample, 1000 * fullRenderCpu, perSample / fullRenderCpu);
    window->quit();
    pumpFor(std::chrono::milliseconds(500));
}

// A memory group of `count` samples a second apart, levels to a tenth.
RecordView::Item recordItem(std::size_t count) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> tenths(350, 1100);
    std::vector<SoundRecord> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) records.emplace_back(1.78e9 + static_cast<double>(i), tenths(random) / 10.0);
    SoundDataset dataset(MeterModel::zvr821, DatasetSource::deviceMemory, "UTC", 1.0, std::nullopt,
                         FrequencyWeighting::a, TimeWeighting::fast, std::nullopt, std::move(records), "", "");
    return RecordView::Item(std::move(dataset));
}

// CPU seconds of one hover repaint: the pointer moves between two points of
// the chart and the window paints at once.
double hoverRepaintCpu(std::size_t count) {
    auto controller =
        makeWiredRecordWindow({recordItem(count)}, RecordView::Source::memory(MeterModel::zvr821, 1.79e9), 0);
    if (!controller->host().openWindow("timing", 1100, 760)) return 0;
    auto& window = RecordWindow::of(*controller);
    pumpFor(std::chrono::milliseconds(300));
    const Rect plot = controller->plotRect();
    int step = 0;
    const double cpu = cpuSecondsPerCall(
        [&] {
            const double x = plot.x + plot.w * ((step++ % 2) != 0 ? 0.4 : 0.6);
            SendMessageW(window.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<int>(x), static_cast<int>(plot.midY())));
            UpdateWindow(window.hwnd());
        },
        200);
    controller->closeSequence();
    pumpFor(std::chrono::milliseconds(200));
    return cpu;
}

void hoverFigures() {
    const double small = hoverRepaintCpu(1'000);
    const double large = hoverRepaintCpu(1'000'000);
    std::printf("record window hover repaint CPU: 10^3 samples %.2f ms, 10^6 samples %.2f ms, ratio %.2f "
                "(goal <= 1.5)\n",
                1000 * small, 1000 * large, small > 0 ? large / small : 0.0);
}

struct RecordTimes {
    double openSeconds = 0;   // the fastest of a few opens
    double loadSeconds = 0;   // the fastest of as many loads and verifies of the file
    double hashSeconds = 0;   // the fastest of as many reads and SHA-512 hashes of the file
    double repaintCpu = 0;    // CPU seconds of one full repaint
};

// The least any verified open must do: read the file once and hash it, as
// the signature check does (Ed25519 hashes with SHA-512), in blocks of the
// loader's size. The key and signature are of the right length only.
bool readAndHash(const std::string& path) {
    const std::unique_ptr<HeldFile> file = HeldFile::open(Utf::toPath(path));
    if (!file) return false;
    Ed25519::StreamedVerification hash(std::string(Ed25519::publicKeySize, '\1'),
                                       std::string(Ed25519::signatureSize, '\1'));
    std::string block(DatasetFileReader::defaultBlockSize, '\0');
    for (std::uint64_t at = 0; at < file->size();) {
        const std::optional<std::size_t> got = file->readAt(at, block.data(), block.size());
        if (!got || *got == 0) return false;
        hash.add(std::string_view(block).substr(0, *got));
        at += *got;
    }
    return !hash.verified();
}

// The opens, the loads and the hashes take turns, so that a busy spell of
// the machine weighs on all alike.
RecordTimes recordTimes(const std::string& path, int opens) {
    RecordTimes times{1e300, 1e300, 1e300, 0};
    for (int k = 0; k < opens; ++k) {
        auto start = Clock::now();
        if (!readAndHash(path)) return {};
        times.hashSeconds = std::min(times.hashSeconds, std::chrono::duration<double>(Clock::now() - start).count());
        start = Clock::now();
        const std::unique_ptr<HeldFile> file = HeldFile::open(Utf::toPath(path));
        if (!file || DatasetFile::load(*file, recordVerifier()).verification != SignedJSON::Verification::valid)
            return {};
        times.loadSeconds = std::min(times.loadSeconds, std::chrono::duration<double>(Clock::now() - start).count());
        start = Clock::now();
        const auto controller = openRecordFile(path);
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (!controller) return {};
        times.openSeconds = std::min(times.openSeconds, spent);
        if (k + 1 == opens) {
            const HWND hwnd = RecordWindow::of(*controller).hwnd();
            pumpFor(std::chrono::milliseconds(300));
            times.repaintCpu = cpuSecondsPerCall(
                [&] {
                    InvalidateRect(hwnd, nullptr, FALSE);
                    UpdateWindow(hwnd);
                },
                100);
        }
        closeRecordWindow(controller);
    }
    return times;
}

// The peak working set that opening the file adds, per sample, in hundredths
// of a byte as this process's exit code (0: it did not open). Run in a fresh
// process: a peak once reached stays, whatever came before.
int recordPeakChild(const std::string& path, std::size_t count) {
    const std::size_t before = peakWorkingSet();
    const auto controller = openRecordFile(path);
    if (!controller) return 0;
    pumpFor(std::chrono::milliseconds(300));
    const std::size_t after = peakWorkingSet();
    closeRecordWindow(controller);
    return static_cast<int>(std::lround(100.0 * static_cast<double>(after - before) / static_cast<double>(count)));
}

double recordPeakPerSample(const std::string& path, std::size_t count) {
    return childFigure(L"record-peak \"" + Utf::toWide(path) + L"\" " + std::to_wstring(count));
}

void recordFigures() {
    const std::size_t counts[] = {1'000, 1'000'000, 10'000'000};
    RecordTimes times[std::size(counts)];
    for (std::size_t k = 0; k < std::size(counts); ++k)
        times[k] = recordTimes(recordFile(counts[k]).string(), k == 0 ? 10 : 3);
    const RecordTimes& small = times[0];
    for (std::size_t k = 1; k < std::size(counts); ++k) {
        const RecordTimes& large = times[k];
        const char* size = k == 1 ? "10^6" : "10^7";
        std::printf("record window from a file: open 10^3 %.1f ms, %s %.1f ms, ratio %.1f; "
                    "full repaint CPU 10^3 %.2f ms, %s %.2f ms, ratio %.2f\n",
                    1000 * small.openSeconds, size, 1000 * large.openSeconds,
                    small.openSeconds > 0 ? large.openSeconds / small.openSeconds : 0.0, 1000 * small.repaintCpu,
                    size, 1000 * large.repaintCpu, small.repaintCpu > 0 ? large.repaintCpu / small.repaintCpu : 0.0);
        // A small record's open is nearly all the window's own cost, which
        // does not grow with the record.
        std::printf("record window from a file of %s: open %.1f ms, load and verify alone %.1f ms, ratio %.2f "
                    "(goal <= 1.05); the open beyond load and verify %.1f ms, beside a 10^3 file's whole open "
                    "%.1f ms\n",
                    size, 1000 * large.openSeconds, 1000 * large.loadSeconds,
                    large.loadSeconds > 0 ? large.openSeconds / large.loadSeconds : 0.0,
                    1000 * (large.openSeconds - large.loadSeconds), 1000 * small.openSeconds);
        std::printf("record window from a file of %s: read and SHA-512 alone %.1f ms; the open %.2f times that, "
                    "the load and verify %.2f times\n",
                    size, 1000 * large.hashSeconds, large.hashSeconds > 0 ? large.openSeconds / large.hashSeconds : 0.0,
                    large.hashSeconds > 0 ? large.loadSeconds / large.hashSeconds : 0.0);
    }
    std::printf("record window from a file: open 10^7 against 10^6 %.2f (goal <= 11), load and verify %.2f\n",
                times[1].openSeconds > 0 ? times[2].openSeconds / times[1].openSeconds : 0.0,
                times[1].loadSeconds > 0 ? times[2].loadSeconds / times[1].loadSeconds : 0.0);
    // The window itself (its bitmaps, fonts and system objects) costs the
    // same at any size; the peak of the small record shows about how much.
    const double smallPeak = recordPeakPerSample(recordFile(counts[0]).string(), counts[0]);
    for (std::size_t k = 1; k < std::size(counts); ++k) {
        const double largePeak = recordPeakPerSample(recordFile(counts[k]).string(), counts[k]);
        std::printf("record window of %s samples: peak working set %.1f bytes per sample (goal <= 40); "
                    "of 10^3 samples %.0f kB in all, so %.1f bytes per sample beyond a small record's\n",
                    k == 1 ? "10^6" : "10^7", largePeak, smallPeak * static_cast<double>(counts[0]) / 1000,
                    (largePeak * static_cast<double>(counts[k]) - smallPeak * static_cast<double>(counts[0])) /
                        static_cast<double>(counts[k] - counts[0]));
    }
}

double mainViewFigures() {
    constexpr int W = 1024, H = 720;
    const auto content = RenderTest::renderTestMainContent({});
    if (!content) return 0;
    const Palette palette;

    // The texts one render draws, recorded once, to be drawn bare.
    EstimatedTextMeasurer estimate;
    Picture::MeasureCache measured;
    Picture recording(W, H, estimate, measured);
    MainView::draw(recording, W, H, *content, palette);
    std::vector<Picture::Text> texts;
    for (const Picture::Entry& entry : recording.entries())
        if (const auto* text = std::get_if<Picture::Text>(&entry.call)) texts.push_back(*text);

    OffscreenBitmap bitmap(W, H);
    CanvasDrawTarget target(bitmap.canvas());
    Canvas& canvas = bitmap.canvas();
    const auto times = microsecondsPerCall({
        [&] { MainView::draw(target, W, H, *content, palette); },
        [&] {
            canvas.fillRect({0, 0, W, H}, palette.background);
            for (const auto& text : texts)
                canvas.drawText(text.text, text.rect, text.size, text.color, text.bold, text.hAlign,
                                text.vAlign, text.fontFamily, true);
        },
    });
    const double full = times[0], bare = times[1];
    std::printf(
        "main view 1024x720: full render %.0f us, bare fill + %zu texts %.0f us, ratio %.2f (goal <= 2)\n",
        full, texts.size(), bare, full / bare);
    return cpuSecondsPerCall([&] { MainView::draw(target, W, H, *content, palette); }, 30);
}

// Levels to a tenth between 35 and 110 dB, a second apart.
OwnedChart chartModel(std::size_t count) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> tenths(350, 1100);
    OwnedChart model;
    model.frame.timeZone = TimeZone::gmt();
    model.frame.start = 1.78e9;
    model.records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) model.records.emplace_back(0, tenths(random) / 10.0);
    return model;
}

void chartFigures() {
    OffscreenBitmap bitmap(700, 360);
    CanvasDrawTarget target(bitmap.canvas());
    const ChartStyle style = ChartStyle::standard();
    const std::vector<std::size_t> counts{1'000, 100'000, 1'000'000};
    std::vector<OwnedChart> models;
    for (std::size_t count : counts) models.push_back(chartModel(count));
    std::vector<std::function<void()>> draws;
    for (const auto& model : models)
        draws.push_back([&] {
            bitmap.canvas().clear(Color{0xFFFFFFFFu});
            drawChart(target, 56, 20, 600, 300, model.view(), style);
        });
    const auto times = microsecondsPerCall(draws);
    for (std::size_t k = 0; k < counts.size(); ++k)
        std::printf("chart, %7zu points in 600 px: %8.0f us, %.2f x the 10^3 case\n", counts[k], times[k],
                    times[k] / times[0]);
    std::printf("chart goal: 10^6 within 5 x of 10^3\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Each figure shows as soon as it is measured, also when a time-out ends the run.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::vector<std::string_view> named(argv + 1, argv + argc);
    const auto wanted = [&](std::string_view figure) {
        return named.empty() || std::find(named.begin(), named.end(), figure) != named.end();
    };
    L10n::shared().boot();
    GDIPlus::startup();
    if (named.size() == 3 && named[0] == "write-peak") {
        const int code = writePeakChild(std::stoul(std::string(named[1])), named[2] == "csv");
        GDIPlus::shutdown();
        return code;
    }
    if (named.size() == 3 && named[0] == "record-peak") {
        const int code = recordPeakChild(std::string(named[1]), std::stoul(std::string(named[2])));
        GDIPlus::shutdown();
        return code;
    }
    // The live figure is a ratio to the full render, so it needs that one too.
    const double fullRenderCpu = wanted("render") || wanted("live") ? mainViewFigures() : 0;
    if (wanted("chart")) chartFigures();
    if (wanted("hover")) hoverFigures();
    if (wanted("live")) liveFigures(fullRenderCpu);
    if (wanted("record")) recordFigures();
    if (wanted("preview")) previewFigures();
    if (wanted("writes")) writeFigures();
    GDIPlus::shutdown();
    return 0;
}
