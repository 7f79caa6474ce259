// Cost of one hit test, as every mouse move asks for it: the main view in
// its usual state and with the File menu open, the record view with marks
// and with a dialog up, each at points of a grid over the whole window,
// one point per iteration. Text is measured by the layouts' fixed estimates.

#include "app/main/MainViewHitTest.h"
#include "app/record/RecordViewHitTest.h"
#include "app/render/MainViewRenderState.h"
#include "app/render/RecordViewRenderState.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr double mainWidth = 1024, mainHeight = 720;
constexpr double recordWidth = 1120, recordHeight = 740;
constexpr int gridColumns = 32, gridRows = 24;

// The grid point for the step-th iteration.
std::pair<double, double> gridPoint(int step, double W, double H) {
    const int i = step % (gridColumns * gridRows);
    return {(i % gridColumns + 0.5) * W / gridColumns, (i / gridColumns + 0.5) * H / gridRows};
}

void mainView(benchmark::State& state, const std::vector<std::string>& options) {
    const MainView::Content content = *RenderTest::renderTestMainContent(options);
    int step = 0;
    for (auto _ : state) {
        const auto [x, y] = gridPoint(step++, mainWidth, mainHeight);
        benchmark::DoNotOptimize(MainView::hitTest(x, y, mainWidth, mainHeight, content, nullptr));
    }
}

void recordView(benchmark::State& state, const std::vector<std::string>& options) {
    const RecordView::Content content = RenderTest::renderTestRecordContent(options);
    int step = 0;
    for (auto _ : state) {
        const auto [x, y] = gridPoint(step++, recordWidth, recordHeight);
        benchmark::DoNotOptimize(RecordView::hitTest(x, y, recordWidth, recordHeight, content));
    }
}

void mainViewReading(benchmark::State& state) { mainView(state, {}); }
void mainViewFileMenu(benchmark::State& state) { mainView(state, {"--menu", "file"}); }
void recordViewMarks(benchmark::State& state) { recordView(state, {"--marks", "--table-top", "30"}); }
void recordViewDialog(benchmark::State& state) { recordView(state, {"--live", "--overlay", "close"}); }

}  // namespace

BENCHMARK(mainViewReading)->Unit(benchmark::kNanosecond);
BENCHMARK(mainViewFileMenu)->Unit(benchmark::kNanosecond);
BENCHMARK(recordViewMarks)->Unit(benchmark::kNanosecond);
BENCHMARK(recordViewDialog)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
