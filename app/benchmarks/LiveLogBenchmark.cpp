// Cost of the main window while a live log runs, as the log grows from 10^3
// to 3 x 10^6 samples (a week at 0.5 s is 1.2 x 10^6): a repaint of the
// whole window on a draw target that only counts the calls (a hover, the
// blink, the 1-second tick); a logged sample with the paint that follows it
// (what each sample costs the UI thread); a logged sample alone; and the
// stop that opens the log's record window. Samples come through the main
// window's own logging control, every 0.5 s at a 0.5-s interval, with an
// hour's pause at the middle. The heap the logging holds is counted by
// replacing the program's operator new and delete: bytes held per logged
// sample while logging (the logger, the chart and all they keep, capacity
// included), and the most the stop adds on top. After the run it prints
// each size's time as a ratio of the 10^3 time of the same kind; with
// --benchmark_repetitions=N the fastest of the N runs of each.

#include "app/benchmarks/BenchRecordHost.h"
#include "app/benchmarks/CountedHeap.h"
#include "app/benchmarks/CountingDrawTarget.h"
#include "app/benchmarks/FastestRunReporter.h"
#include "app/main/LiveLogControl.h"
#include "app/main/MainViewDrawing.h"
#include "app/main/RecordWindowOpening.h"
#include "app/paint/Palette.h"
#include "app/record/RecordWindowController.h"
#include "app/tests/EditableMainState.h"
#include "core/meter/AFrameCodec.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

using CountedHeap::held;
using CountedHeap::peak;

namespace {

constexpr double clientWidth = 1024;
constexpr double clientHeight = 720;
constexpr double pollSeconds = 0.5;

class BenchControlHost final : public MainControlHost, public RecordWindowOpening {
public:
    double clock = 1.78e9;
    BenchRecordHost recordHost;
    std::shared_ptr<RecordWindowController> opened;

    double now() const override { return clock; }
    void repaint() override {}
    void setTitle(const std::string&) override {}
    void post(std::function<void()>) override {}
    void after(double, std::function<void()>) override {}
    WorkQueue workQueue() override {
        return [](std::function<void()>) {};
    }
    bool savePreferences(const AppPreferences&) override { return true; }
    std::shared_ptr<RecordWindowController> openRecordWindow(std::vector<RecordView::Item> items,
                                                             RecordView::Source source,
                                                             std::int64_t skipped) override {
        opened = std::make_shared<RecordWindowController>(recordHost, std::move(items), std::move(source), skipped);
        return opened;
    }
};

// Readings of every level from 35.0 to 110.0 dB in tenths, A-weighted, FAST.
const std::vector<MeterReading>& readings() {
    static const std::vector<MeterReading> all = [] {
        std::vector<MeterReading> out;
        const MeterStatus status{0x18, 0x01};
        for (int tenths = 350; tenths <= 1100; ++tenths) {
            const double level = tenths / 10.0;
            out.push_back(AFrameCodec::decode(AFrameCodec::encode(status, level, level, 90.0, 40.0, 9, 0, 0)));
        }
        return out;
    }();
    return all;
}

// The main window's state and logging control with a connected meter,
// logging `count` samples.
struct LoggingWindow {
    BenchControlHost host;
    EditableMainState state;
    MainView::Content& content = state.editContent();
    LiveLogControl control{host, host, state};
    const LiveLogger& logger = control.logger();
    std::mt19937 random{29};
    std::size_t heapBeforeStart = 0;

    explicit LoggingWindow(std::size_t count) {
        content.connection = MainView::Connection::Connected{};
        content.portName = "SIM";
        content.model = MeterModel::zvr821;
        content.reading = readings()[200];
        content.logInterval = pollSeconds;
        heapBeforeStart = held;
        control.start();
        for (std::size_t i = 0; i < count; ++i) {
            if (i == count / 2) host.clock += 3600;
            feed();
        }
        content.logElapsed = host.clock - *logger.startedAt;
    }

    // One poll's sample, which the logger takes.
    void feed() {
        std::uniform_int_distribution<std::size_t> pick(0, readings().size() - 1);
        const MeterReading& reading = readings()[pick(random)];
        content.reading = reading;
        control.feed({reading, host.clock, false});
        host.clock += pollSeconds;
    }

    void paint(CountingDrawTarget& canvas) {
        MainView::draw(canvas, clientWidth, clientHeight, content, Palette{}, &state.paintCaches());
    }
};

void logSizes(benchmark::internal::Benchmark* family) {
    family->Arg(1'000)->Arg(1'000'000)->Arg(3'000'000)->Unit(benchmark::kMillisecond);
}

// A repaint of an unchanged window while logging.
void logPaint(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    LoggingWindow window(count);
    state.counters["heldBytesPerSample"] =
        static_cast<double>(held - window.heapBeforeStart) / static_cast<double>(count);
    CountingDrawTarget canvas;
    for (auto _ : state) {
        window.paint(canvas);
        benchmark::DoNotOptimize(canvas.calls());
    }
}

// A sample logged and the paint that follows it. The log grows by the
// iterations, few beside its length. The bytes held per sample are counted
// again after the paints, with all that the chart's column memo keeps.
void logSampleAndPaint(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    LoggingWindow window(count);
    CountingDrawTarget canvas;
    for (auto _ : state) {
        window.feed();
        window.paint(canvas);
        benchmark::DoNotOptimize(canvas.calls());
    }
    state.counters["heldBytesPerSample"] =
        static_cast<double>(held - window.heapBeforeStart) / static_cast<double>(count);
}

// A sample logged alone.
void logSample(benchmark::State& state) {
    LoggingWindow window(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        window.feed();
        benchmark::DoNotOptimize(window.content.logCount);
    }
}

// The stop, which opens the log's record window; the most it holds beyond
// the log is reported per sample.
void logStop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    double addedPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<LoggingWindow>(count);
        const std::size_t before = held;
        peak = before;
        state.ResumeTiming();
        window->control.stop();
        state.PauseTiming();
        if (!window->host.opened) state.SkipWithError("no record window opened");
        addedPeak = std::max(addedPeak, static_cast<double>(peak - before));
        window.reset();
        state.ResumeTiming();
    }
    state.counters["stopPeakBytesPerSample"] = addedPeak / static_cast<double>(count);
}

class RatioReporter final : public FastestRunReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (same run):\n");
        const struct {
            const char* kind;
            const char* suffix;  // of a benchmark run a fixed number of times
        } kinds[] = {{"logPaint", ""},
                     {"logSampleAndPaint", "/iterations:200"},
                     {"logSample", "/iterations:20000"},
                     {"logStop", "/iterations:3"}};
        for (const auto& [kind, suffix] : kinds)
            for (const std::string size : {"1000000", "3000000"}) ratio(kind, size + suffix, kind, "1000" + std::string(suffix));
    }
};

}  // namespace

BENCHMARK(logPaint)->Apply(logSizes);
BENCHMARK(logSampleAndPaint)->Apply(logSizes)->Iterations(200);
BENCHMARK(logSample)->Apply(logSizes)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(logStop)->Apply(logSizes)->Iterations(3);

int main(int argc, char** argv) {
    RatioReporter reporter;
    return runBenchmarks(reporter, argc, argv);
}
