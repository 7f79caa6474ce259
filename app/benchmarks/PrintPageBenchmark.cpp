// Cost of one printed page as the record grows from 10^3 to 10^7 samples of
// a live log: a table page drawn as the printer loop draws it (device
// transform of a 600-dpi A4 sheet, on a draw target that only counts the
// calls), the same page number at both sizes and the middle page of the
// largest, and the chart page. A page draws its own rows, so a table page
// must cost the same at every size. Then the print preview as a record
// window opens it: the document built from the window and the preview's
// first paint at its default size, and a repaint of the open preview (a
// hover), with the heap the open adds at its peak and holds while the
// preview is open, per sample, counted by replacing the program's operator
// new and delete. Reports pages per second; after the run each size's time
// as a ratio of the 10^3 time of the same kind; with
// --benchmark_repetitions=N the fastest of the N runs of each.

#include "app/benchmarks/BenchRecordHost.h"
#include "app/benchmarks/CountedHeap.h"
#include "app/benchmarks/CountingDrawTarget.h"
#include "app/benchmarks/FastestRunReporter.h"
#include "app/print/PrintDocumentBuilder.h"
#include "app/print/PrintPreviewDrawing.h"
#include "app/print/PrintPreviewLayout.h"
#include "app/print/RecordPrintCommands.h"
#include "app/print/RecordPrinting.h"
#include "core/benchmarks/LiveLogDataset.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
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

// No printer: the preview shows A4, and nothing is stored.
class BenchPrintSystem final : public PrintSystem {
public:
    PrintPreferences loadPreferences() override { return {}; }
    void savePreferences(const PrintPreferences&) override {}
    std::unique_ptr<ChosenPrinter> showPrintDialog(const std::optional<std::string>&, bool) override {
        return nullptr;
    }
    std::optional<PageMetrics> printerMetrics(const std::optional<std::string>&, bool) override {
        return std::nullopt;
    }
};

// A preview window that paints once when it opens, as the system window's
// first paint does, and again when asked.
class BenchPreview final : public PrintPreviewHandle {
public:
    explicit BenchPreview(std::unique_ptr<PrintPreviewController> preview) : preview_(std::move(preview)) {}
    PrintPreviewController& preview() override { return *preview_; }
    void destroy() override { preview_->windowDestroyed(); }
    std::size_t paint() {
        PrintPreview::paint(canvas_, PrintPreview::defaultWidth, PrintPreview::defaultHeight, *preview_, Palette{},
                            1.78e9);
        return canvas_.calls();
    }

private:
    std::unique_ptr<PrintPreviewController> preview_;
    CountingDrawTarget canvas_;
};

class BenchPreviewWindows final : public PrintPreviewWindows {
public:
    std::shared_ptr<PrintPreviewHandle> open(std::unique_ptr<PrintPreviewController> preview) override {
        auto window = std::make_shared<BenchPreview>(std::move(preview));
        window->paint();
        shown = window;
        return window;
    }
    std::shared_ptr<BenchPreview> shown;
};

// A record window of the whole record, as the open command makes it, with
// its printing; one per size.
struct PreviewingWindow {
    explicit PreviewingWindow(std::size_t count)
        : window(host, items(count), RecordView::Source::file("bench.rvq", SignedJSON::Verification::valid), 0) {
        auto windows = std::make_unique<BenchPreviewWindows>();
        previews = windows.get();
        window.usePrinting(makeRecordPrinting(window, std::make_shared<BenchPrintSystem>(), std::move(windows)));
    }
    static std::vector<RecordView::Item> items(std::size_t count) {
        std::vector<RecordView::Item> made;
        made.emplace_back(liveLogDataset(count, 29, true), std::nullopt, std::nullopt, "bench.rvq");
        return made;
    }

    BenchRecordHost host;
    RecordWindowController window;
    BenchPreviewWindows* previews;
};

PreviewingWindow& previewingWindow(std::size_t count) {
    static std::map<std::size_t, std::unique_ptr<PreviewingWindow>> cache;
    auto& kept = cache[count];
    if (!kept) kept = std::make_unique<PreviewingWindow>(count);
    return *kept;
}

// The preview command: the document from the window, the preview and its
// first paint, then the close.
void previewOpen(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    PreviewingWindow& record = previewingWindow(count);
    const std::size_t before = CountedHeap::held.load();
    CountedHeap::peak = before;
    record.window.printing()->openPreview();
    const std::size_t held = CountedHeap::held.load();
    const std::size_t peak = CountedHeap::peak.load();
    record.window.printing()->closePreview();
    record.previews->shown.reset();
    for (auto _ : state) {
        record.window.printing()->openPreview();
        record.window.printing()->closePreview();
        record.previews->shown.reset();
    }
    const auto perSample = [count](std::size_t bytes, std::size_t base) {
        return static_cast<double>(bytes > base ? bytes - base : 0) / static_cast<double>(count);
    };
    state.counters["peakBytesPerSample"] = perSample(peak, before);
    state.counters["heldBytesPerSample"] = perSample(held, before);
}

// A paint of the open preview whose page has not changed, as a hover asks.
void previewRepaint(benchmark::State& state) {
    PreviewingWindow& record = previewingWindow(static_cast<std::size_t>(state.range(0)));
    record.window.printing()->openPreview();
    const std::shared_ptr<BenchPreview> preview = record.previews->shown;
    for (auto _ : state) benchmark::DoNotOptimize(preview->paint());
    record.window.printing()->closePreview();
    record.previews->shown.reset();
}

class RatioReporter final : public FastestRunReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (same run):\n");
        for (const char* kind : {"tablePage", "middleTablePage", "chartPage", "previewOpen", "previewRepaint"}) {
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
BENCHMARK(previewOpen)->Apply(recordSizes);
BENCHMARK(previewRepaint)->Apply(recordSizes);

int main(int argc, char** argv) {
    RatioReporter reporter;
    return runBenchmarks(reporter, argc, argv);
}
