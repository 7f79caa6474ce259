// Cost of a record window's writes as its record grows from 10^3 to 10^7
// samples of a live log (a month's): Save As of the signed file and the CSV
// export, each through the record window's own command (encode, sign,
// write, replace), beside the open of the same file (read, load and verify,
// window ready to paint). The heap a write adds at its peak is counted by
// replacing the program's operator new and delete, in bytes per sample.
// After the run it prints each size's time as a ratio of the 10^3 time of
// the same kind, and the writes as ratios of the open at the same size;
// with --benchmark_repetitions=N the fastest of the N runs of each.

#include "app/benchmarks/BenchRecordHost.h"
#include "app/benchmarks/CountedHeap.h"
#include "app/benchmarks/FastestRunReporter.h"
#include "app/benchmarks/RecordOpenBenchmark.h"
#include "app/record/RecordSaving.h"
#include "app/record/RecordWindowController.h"
#include "common/AtomicFile.h"
#include "core/benchmarks/LiveLogDataset.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Signer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const Ed25519Signer signer("bench-key-01", std::string(32, '\x21'));
const Ed25519Verifier verifier{{{"bench-key-01", signer.publicKey()}}};

const std::size_t sizes[] = {1'000, 1'000'000, 10'000'000};

std::filesystem::path scratchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("zvr-record-writes-" + std::to_string(::getpid()) + "-" + name);
}

const SoundDataset& dataset(std::size_t count) {
    static std::map<std::size_t, SoundDataset> cache;
    auto found = cache.find(count);
    if (found == cache.end()) found = cache.emplace(count, liveLogDataset(count, 29, true)).first;
    return found->second;
}

// The file of `count` samples on disk, written once per run.
const std::string& openedFile(std::size_t count) {
    static std::map<std::size_t, std::string> cache;
    auto found = cache.find(count);
    if (found == cache.end()) {
        const std::filesystem::path path = scratchFile("open-" + std::to_string(count) + ".rvq");
        AtomicFile::write(path, DatasetFile::encode(dataset(count), signer));
        found = cache.emplace(count, path.string()).first;
    }
    return found->second;
}

// The dialog answers with the scratch path; the key is the benchmark's.
class WritingAccess final : public RecordSaving::Access {
public:
    explicit WritingAccess(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> chooseSavePath(const std::string&, const FileFilter&, const std::string&) override {
        return path_;
    }
    std::unique_ptr<RVQSigner> signer() override { return std::make_unique<Ed25519Signer>(::signer); }
    Ed25519Verifier verifier() override { return ::verifier; }

private:
    std::string path_;
};

// A window's content showing one opened file of the record.
RecordView::Content fileContent(std::size_t count) {
    RecordView::Content content;
    content.source = RecordView::Source::file(openedFile(count), SignedJSON::Verification::valid);
    content.items.emplace_back(dataset(count), std::nullopt, std::nullopt, std::string("bench.rvq"),
                               openedFile(count));
    return content;
}

// Times the write and counts the most heap it adds beyond what the window
// held before it.
template <class Write>
void write(benchmark::State& state, const char* extension, Write command) {
    const auto count = static_cast<std::size_t>(state.range(0));
    RecordView::Content content = fileContent(count);
    const std::filesystem::path path = scratchFile(std::string("written") + extension);
    WritingAccess access(path.string());
    double addedPeak = 0;
    for (auto _ : state) {
        const std::size_t before = CountedHeap::held;
        CountedHeap::peak = before;
        if (command(content, access) != RecordSaving::Outcome::written) {
            state.SkipWithError("the write failed");
            break;
        }
        addedPeak = std::max(addedPeak, static_cast<double>(CountedHeap::peak - before));
    }
    state.counters["heapPeakBytesPerSample"] = addedPeak / static_cast<double>(count);
    std::filesystem::remove(path);
}

void saveAs(benchmark::State& state) {
    write(state, ".rvq", [](RecordView::Content& content, RecordSaving::Access& access) {
        return RecordSaving::save(content, true, access);
    });
}

void exportCSV(benchmark::State& state) {
    write(state, ".csv", [](RecordView::Content& content, RecordSaving::Access& access) {
        return RecordSaving::exportCSV(content, access);
    });
}

// From the path to a window ready to paint, as the open command goes.
void open(benchmark::State& state) {
    const std::string& path = openedFile(static_cast<std::size_t>(state.range(0)));
    timeRecordOpen(state, path, verifier);
}

class RatioReporter final : public FastestRunReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (same run):\n");
        for (const char* kind : {"open", "saveAs", "exportCSV"}) {
            ratio(kind, "1000000", kind, "1000");
            ratio(kind, "10000000", kind, "1000");
            ratio(kind, "10000000", kind, "1000000");
        }
        for (const char* size : {"1000000", "10000000"}) {
            ratio("saveAs", size, "open", size);
            ratio("exportCSV", size, "open", size);
        }
    }
};

void recordSizes(benchmark::internal::Benchmark* family) {
    for (std::size_t size : sizes) family->Arg(static_cast<std::int64_t>(size));
    family->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(open)->Apply(recordSizes);
BENCHMARK(saveAs)->Apply(recordSizes);
BENCHMARK(exportCSV)->Apply(recordSizes);

int main(int argc, char** argv) {
    RatioReporter reporter;
    const int status = runBenchmarks(reporter, argc, argv);
    for (std::size_t count : sizes) std::filesystem::remove(scratchFile("open-" + std::to_string(count) + ".rvq"));
    return status;
}
