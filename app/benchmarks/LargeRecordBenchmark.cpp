// Cost of a record window's work as its record grows from 10^3 to 10^6
// samples of a live log, and for all but the open to 10^7, a month's: one
// paint of the whole window, on a draw target that only counts the calls,
// at full view, 20 % and 1 % zoom; a hover repaint; a zoom step
// (navigation, statistics, paint) beside the statistics of its visible
// samples alone and its paints alone; opening a file (read, load and
// verify, chart model, statistics) beside the library's load and verify
// alone; saving (encode, sign, write). After the run it prints each size's
// time as a ratio of the 10^3 (or 10^5, or 10^6) time of the same kind, and
// open and save as ratios of load and verify at the same size; with
// --benchmark_repetitions=N the fastest of the N runs of each.

#include "app/benchmarks/BenchRecordHost.h"
#include "app/benchmarks/CountingDrawTarget.h"
#include "app/benchmarks/FastestRunReporter.h"
#include "app/benchmarks/RecordOpenBenchmark.h"
#include "app/record/RecordViewDrawing.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordWindowController.h"
#include "app/tests/RecordWindowProbe.h"
#include "common/AtomicFile.h"
#include "core/benchmarks/LiveLogDataset.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Signer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

const Ed25519Signer signer("bench-key-01", std::string(32, '\x21'));
const Ed25519Verifier verifier{{{"bench-key-01", signer.publicKey()}}};

constexpr double windowWidth = BenchRecordHost::width;
constexpr double windowHeight = BenchRecordHost::height;

// With an hour's pause at the middle, as a log left running over a break.
SoundDataset liveLog(std::size_t count) { return liveLogDataset(count, 29, true); }

template <class Value, class Make>
const Value& cached(std::size_t count, Make make) {
    static std::map<std::size_t, Value> cache;
    auto found = cache.find(count);
    if (found == cache.end()) found = cache.emplace(count, make(count)).first;
    return found->second;
}

const SoundDataset& dataset(std::size_t count) { return cached<SoundDataset>(count, liveLog); }

const std::string& fileBytes(std::size_t count) {
    return cached<std::string>(count, [](std::size_t n) { return DatasetFile::encode(dataset(n), signer); });
}

std::filesystem::path scratchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("zvr-large-record-" + std::to_string(::getpid()) + "-" + name + ".rvq");
}

// The file of `count` samples on disk, written once per run.
const std::string& filePath(std::size_t count) {
    return cached<std::string>(count, [](std::size_t n) {
        const std::filesystem::path path = scratchFile("open-" + std::to_string(n));
        AtomicFile::write(path, fileBytes(n));
        return path.string();
    });
}

RecordView::Item item(const SoundDataset& data) {
    return RecordView::Item(data, std::nullopt, std::nullopt, "bench.rvq");
}

// A window showing the record of `count` samples, its own copy per benchmark.
std::unique_ptr<RecordWindowController> window(BenchRecordHost& host, std::size_t count) {
    std::vector<RecordView::Item> items;
    items.push_back(item(dataset(count)));
    auto controller = std::make_unique<RecordWindowController>(
        host, std::move(items), RecordView::Source::file("bench.rvq", SignedJSON::Verification::valid), 0);
    return controller;
}

// The window centred on the record's middle, `span` of it wide.
void showSpan(RecordWindowController& controller, double span) {
    RecordWindowProbe(controller).state().content.window = span >= 1 ? TimeWindow::full : TimeWindow{0.5 - span / 2, 0.5 + span / 2};
}

void paint(benchmark::State& state, double span) {
    BenchRecordHost host;
    const auto controller = window(host, static_cast<std::size_t>(state.range(0)));
    showSpan(*controller, span);
    CountingDrawTarget canvas;
    for (auto _ : state) {
        controller->paint(canvas, windowWidth, windowHeight);
        benchmark::DoNotOptimize(canvas.calls());
    }
}

void paintFull(benchmark::State& state) { paint(state, 1); }
void paintZoom20(benchmark::State& state) { paint(state, 0.2); }
void paintZoom1(benchmark::State& state) { paint(state, 0.01); }

// The mouse moves over the plot and the window repaints, as a hover does.
void hover(benchmark::State& state) {
    BenchRecordHost host;
    const auto controller = window(host, static_cast<std::size_t>(state.range(0)));
    const Rect plot = controller->plotRect();
    CountingDrawTarget canvas;
    int step = 0;
    for (auto _ : state) {
        controller->mouseMove(plot.x + plot.w * (0.3 + 0.01 * (step++ % 20)), plot.y + plot.h / 2, false);
        controller->paint(canvas, windowWidth, windowHeight);
        benchmark::DoNotOptimize(canvas.calls());
    }
}

// One zoom step in and one out again, each with its paint, which asks for
// its statistics: the window remembers both ranges after the first step.
void zoomStep(benchmark::State& state) {
    BenchRecordHost host;
    const auto controller = window(host, static_cast<std::size_t>(state.range(0)));
    CountingDrawTarget canvas;
    for (auto _ : state) {
        for (double factor : {0.8, 1.25}) {
            controller->zoom(factor);
            controller->paint(canvas, windowWidth, windowHeight);
        }
        benchmark::DoNotOptimize(canvas.calls());
    }
}

// The statistics alone of the two windows the zoom step shows, over their
// visible samples: what a zoom step to a range not shown before pays
// beyond navigation and paint.
void zoomStats(benchmark::State& state) {
    BenchRecordHost host;
    const auto controller = window(host, static_cast<std::size_t>(state.range(0)));
    RecordView::Content content = RecordWindowProbe(*controller).state().content;
    std::vector<TimeWindow> windows;
    for (double factor : {0.8, 1.25}) {
        controller->zoom(factor);
        windows.push_back(RecordWindowProbe(*controller).state().content.window);
    }
    for (auto _ : state) {
        for (const TimeWindow& shown : windows) {
            content.window = shown;
            benchmark::DoNotOptimize(RecordView::visibleStats(content));
        }
    }
}

// The zoom step's paints: the same two windows in turn, each painted, so
// that each paint meets a view it did not draw last (its statistics
// remembered).
void zoomPaints(benchmark::State& state) {
    BenchRecordHost host;
    const auto controller = window(host, static_cast<std::size_t>(state.range(0)));
    std::vector<TimeWindow> windows;
    for (double factor : {0.8, 1.25}) {
        controller->zoom(factor);
        windows.push_back(RecordWindowProbe(*controller).state().content.window);
    }
    CountingDrawTarget canvas;
    for (auto _ : state) {
        for (const TimeWindow& shown : windows) {
            RecordWindowProbe(*controller).state().content.window = shown;
            controller->paint(canvas, windowWidth, windowHeight);
        }
        benchmark::DoNotOptimize(canvas.calls());
    }
}

// From the path to a window ready to paint, as the open command goes.
void open(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::string& path = filePath(count);
    timeRecordOpen(state, path, verifier);
}

void loadVerified(benchmark::State& state) {
    const std::string& bytes = fileBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        DatasetFile::Loaded loaded = DatasetFile::load(bytes, verifier);
        if (loaded.verification != SignedJSON::Verification::valid) state.SkipWithError("not valid");
        benchmark::DoNotOptimize(loaded);
    }
}

void save(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const SoundDataset& data = dataset(count);
    const std::filesystem::path path = scratchFile("save-" + std::to_string(count));
    for (auto _ : state) {
        AtomicFile::Writer file(path);
        DatasetFile::write(data, signer, file);
        file.commit();
    }
    std::filesystem::remove(path);
}

// Prints the ratios the goals are stated in once every run has finished.
class RatioReporter final : public FastestRunReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (same run):\n");
        for (const char* kind : {"paintFull", "paintZoom20", "paintZoom1", "hover", "zoomStep", "zoomStats", "zoomPaints", "open",
                                 "loadVerified", "save"}) {
            ratio(kind, "1000000", kind, "1000");
            ratio(kind, "1000000", kind, "100000");
            ratio(kind, "10000000", kind, "1000");
            ratio(kind, "10000000", kind, "1000000");
        }
        for (const char* size : {"100000", "1000000"}) {
            ratio("open", size, "loadVerified", size);
            ratio("save", size, "loadVerified", size);
        }
        // A zoom step's own work is what remains beside its statistics;
        // zoomPaints measures it alone, as the difference drowns in noise.
        const auto step = times_.find("zoomStep/1000000"), stats = times_.find("zoomStats/1000000"),
                   paints = times_.find("zoomPaints/1000000"), small = times_.find("zoomStep/1000");
        if (step != times_.end() && stats != times_.end() && paints != times_.end() && small != times_.end())
            std::printf("  zoomStep/1000000 - zoomStats/1000000 = %.3f ms, zoomPaints/1000000 = %.3f ms, "
                        "beside 2 x zoomStep/1000 = %.3f ms\n",
                        step->second - stats->second, paints->second, 2 * small->second);
    }
};

void recordSizes(benchmark::internal::Benchmark* family) {
    family->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

// A month's log as well, for the work that must cost the same at every size.
void recordSizesToAMonth(benchmark::internal::Benchmark* family) {
    recordSizes(family);
    family->Arg(10'000'000);
}

}  // namespace

BENCHMARK(paintFull)->Apply(recordSizesToAMonth);
BENCHMARK(paintZoom20)->Apply(recordSizesToAMonth);
BENCHMARK(paintZoom1)->Apply(recordSizesToAMonth);
BENCHMARK(hover)->Apply(recordSizesToAMonth);
BENCHMARK(zoomStep)->Apply(recordSizesToAMonth);
BENCHMARK(zoomStats)->Apply(recordSizesToAMonth);
BENCHMARK(zoomPaints)->Apply(recordSizesToAMonth);
BENCHMARK(open)->Apply(recordSizes);
BENCHMARK(loadVerified)->Apply(recordSizes);
BENCHMARK(save)->Apply(recordSizesToAMonth);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (const int status = runBenchmarks(reporter, argc, argv)) return status;
    for (std::size_t count : {1'000u, 100'000u, 1'000'000u, 10'000'000u})
        std::filesystem::remove(scratchFile("open-" + std::to_string(count)));
    return 0;
}
