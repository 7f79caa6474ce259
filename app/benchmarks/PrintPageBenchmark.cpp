// Cost of one printed page as the record grows from 10^3 to 10^7 samples of
// a live log: a table page drawn as the printer loop draws it (device
// transform of a 600-dpi A4 sheet, on a draw target that only counts the
// calls), the same page number at both sizes and the middle page of the
// largest, and the chart page. A page draws its own rows, so a table page
// must cost the same at every size. Reports pages per second; after the run
// each size's time as a ratio of the 10^3 time of the same kind; with
// --benchmark_repetitions=N the fastest of the N runs of each.

#include "app/benchmarks/FastestRunReporter.h"
#include "app/benchmarks/CountingDrawTarget.h"
#include "app/print/PrintDocumentBuilder.h"
#include "app/print/RecordPrinting.h"
#include "core/benchmarks/LiveLogDataset.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

PageMetrics a4At600Dpi() {
    PageMetrics device;
    device.dpiX = device.dpiY = 600;
    device.physicalWidthPx = 4960;
    device.physicalHeightPx = 7016;
    device.offsetXPx = device.offsetYPx = 100;
    device.widthPx = device.physicalWidthPx - 200;
    device.heightPx = device.physicalHeightPx - 200;
    return device;
}

// The report of the whole record, as the record window builds it for the
// print run; one per size.
const PrintDocument& document(std::size_t count) {
    static std::map<std::size_t, PrintDocument> cache;
    auto found = cache.find(count);
    if (found == cache.end()) {
        RecordView::Content content;
        content.items.emplace_back(liveLogDataset(count, 29, true), std::nullopt, std::nullopt, "bench.rvq");
        content.source = RecordView::Source::file("bench.rvq", SignedJSON::Verification::valid);
        found = cache.emplace(count, *makePrintDocument(content, PrintSettings{})).first;
    }
    return found->second;
}

const PrinterPageGeometry geometry = PrinterPageGeometry::of(a4At600Dpi(), PrintSettings{});

void drawPages(benchmark::State& state, std::int64_t pageIndex) {
    const PrintDocument& report = document(static_cast<std::size_t>(state.range(0)));
    const std::int64_t pages = report.pageCount(geometry.paper);
    if (pageIndex >= pages) {
        state.SkipWithError("the report has no such page");
        return;
    }
    CountingDrawTarget canvas;
    for (auto _ : state) {
        RecordPrinting::renderPrinterPage(canvas, pageIndex, geometry, report);
        benchmark::DoNotOptimize(canvas.calls());
    }
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pages"] = static_cast<double>(pages);
}

// The sixth page: a full table page at every size.
void tablePage(benchmark::State& state) { drawPages(state, 5); }

// The middle page of the largest report, far from both ends of the record.
void middleTablePage(benchmark::State& state) {
    const PrintDocument& report = document(static_cast<std::size_t>(state.range(0)));
    drawPages(state, report.pageCount(geometry.paper) / 2);
}

void chartPage(benchmark::State& state) { drawPages(state, 0); }

class RatioReporter final : public FastestRunReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (same run):\n");
        for (const char* kind : {"tablePage", "middleTablePage", "chartPage"}) {
            ratio(kind, "1000000", kind, "1000");
            ratio(kind, "10000000", kind, "1000");
            ratio(kind, "10000000", kind, "1000000");
        }
    }
};

void recordSizes(benchmark::internal::Benchmark* family) {
    family->Arg(1'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(tablePage)->Apply(recordSizes);
BENCHMARK(middleTablePage)->Apply(recordSizes);
BENCHMARK(chartPage)->Apply(recordSizes);

int main(int argc, char** argv) {
    RatioReporter reporter;
    return runBenchmarks(reporter, argc, argv);
}
