// Timed figures of the offscreen render under Wine, measured in one run so
// that only their ratios mean something (Google Benchmark does not build for
// MinGW here, and CTest does not run this tool):
//   1. one full render of the main view at 1024 x 720 beside a bare GDI+ fill
//      of the same bitmap plus the same text draws (goal: within 2x);
//   2. the chart painter on the GDI+ canvas with 10^3, 10^5 and 10^6 visible
//      points in a 600-px plot (goal: 10^6 within 5x of 10^3).
// Run: tools/wine-run build/windows/app/benchmarks/RenderTiming.exe
#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "app/main/MainViewDrawing.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/ChartPainter.h"
#include "app/paint/Palette.h"
#include "app/paint/RecordingDrawTarget.h"
#include "app/render/MainViewRenderState.h"
#include "core/text/L10n.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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

void mainViewFigures() {
    constexpr int W = 1024, H = 720;
    const auto content = RenderTest::renderTestMainContent({});
    if (!content) return;
    const Palette palette;

    // The texts one render draws, recorded once, to be drawn bare.
    RecordingDrawTarget recording;
    MainView::draw(recording, W, H, *content, palette);
    const auto texts = recording.callsOf("drawText");

    OffscreenBitmap bitmap(W, H);
    CanvasDrawTarget target(bitmap.canvas());
    Canvas& canvas = bitmap.canvas();
    const auto times = microsecondsPerCall({
        [&] { MainView::draw(target, W, H, *content, palette); },
        [&] {
            canvas.fillRect({0, 0, W, H}, palette.background);
            for (const auto& text : texts)
                canvas.drawText(text.text, text.rect, text.width, *text.color, text.bold, text.hAlign, text.vAlign,
                                text.fontFamily, true);
        },
    });
    const double full = times[0], bare = times[1];
    std::printf("main view 1024x720: full render %.0f us, bare fill + %zu texts %.0f us, ratio %.2f (goal <= 2)\n",
                full, texts.size(), bare, full / bare);
}

// Levels to a tenth between 35 and 110 dB, a second apart.
SoundChartModel chartModel(std::size_t count) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> tenths(350, 1100);
    SoundChartModel model;
    model.timeZone = TimeZone::gmt();
    model.start = 1.78e9;
    model.values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) model.values.push_back(tenths(random) / 10.0);
    return model;
}

void chartFigures() {
    OffscreenBitmap bitmap(700, 360);
    CanvasDrawTarget target(bitmap.canvas());
    const ChartStyle style = ChartStyle::standard();
    const std::vector<std::size_t> counts{1'000, 100'000, 1'000'000};
    std::vector<SoundChartModel> models;
    for (std::size_t count : counts) models.push_back(chartModel(count));
    std::vector<std::function<void()>> draws;
    for (const auto& model : models)
        draws.push_back([&] {
            bitmap.canvas().clear(Color{0xFFFFFFFFu});
            drawChart(target, 56, 20, 600, 300, model, style);
        });
    const auto times = microsecondsPerCall(draws);
    for (std::size_t k = 0; k < counts.size(); ++k)
        std::printf("chart, %7zu points in 600 px: %8.0f us, %.2f x the 10^3 case\n", counts[k], times[k],
                    times[k] / times[0]);
    std::printf("chart goal: 10^6 within 5 x of 10^3\n");
}

}  // namespace

int main() {
    L10n::shared().boot();
    GDIPlus::startup();
    mainViewFigures();
    chartFigures();
    GDIPlus::shutdown();
    return 0;
}
