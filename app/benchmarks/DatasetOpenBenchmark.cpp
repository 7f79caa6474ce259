// Cost of opening a signed live log of a week (10^6 samples) and of a month
// (10^7 samples, 266 MB), both sizes in one run, taking turns:
//   open: from the path to the record a window shows, as the open command
//     goes (read, load and verify, the item);
//   loadVerified: the library's load and verify of the same file alone;
//   previousOpen: the open as it stood before the file was read block by
//     block (the whole file read, then the reader of that time);
//   openPeak: the peak resident memory that an open adds, per sample, in a
//     child process of its own (a peak once reached stays), as a counter.
// After the run it prints 10^7 against 10^6 and the open against the load.
// The files are made once under the temporary folder and kept for later
// runs: a 10^7-sample file takes a while to make.

#include "app/benchmarks/FastestRunReporter.h"
#include "app/main/DatasetOpening.h"
#include "common/AtomicFile.h"
#include "common/HeldFile.h"
#include "common/Utf.h"
#include "common/WholeFile.h"
#include "core/benchmarks/LiveLogDataset.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Signer.h"
#include "core/tests/PreviousDatasetLoader.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const Ed25519Signer signer("bench-key-01", std::string(32, '\x21'));
const Ed25519Verifier verifier{{{"bench-key-01", signer.publicKey()}}};

// The file of `count` samples, made when missing.
std::string filePath(std::size_t count) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zvr-open-bench-" + std::to_string(count) + ".rvq");
    if (!std::filesystem::exists(path))
        AtomicFile::write(path, DatasetFile::encode(liveLogDataset(count, 29, true), signer));
    return path.string();
}

bool opens(const std::string& path) {
    const DatasetOpening::Outcome outcome = DatasetOpening::open(path, verifier);
    const auto* opened = std::get_if<DatasetOpening::Opened>(&outcome);
    return opened && opened->source.file()->verification == SignedJSON::Verification::valid;
}

void open(benchmark::State& state) {
    const std::string path = filePath(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        if (!opens(path)) state.SkipWithError("the file did not open valid");
}

void loadVerified(benchmark::State& state) {
    const std::string path = filePath(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const std::unique_ptr<HeldFile> file = HeldFile::open(Utf::toPath(path));
        if (!file) state.SkipWithError("not opened");
        const DatasetFile::Loaded loaded = DatasetFile::load(*file, verifier);
        if (loaded.verification != SignedJSON::Verification::valid) state.SkipWithError("not valid");
        benchmark::DoNotOptimize(loaded);
    }
}

void previousOpen(benchmark::State& state) {
    const std::string path = filePath(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::optional<std::string> bytes = WholeFile::read(Utf::toPath(path));
        if (!bytes) state.SkipWithError("not read");
        DatasetFile::Loaded loaded = PreviousDatasetLoader::load(*bytes, verifier);
        bytes.reset();
        if (loaded.verification != SignedJSON::Verification::valid) state.SkipWithError("not valid");
        benchmark::DoNotOptimize(loaded);
    }
}

// The resident memory of this process now and at its peak, in bytes.
std::pair<long, long> residentAndPeak() {
    std::ifstream status("/proc/self/status");
    long resident = 0, peak = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) resident = std::stol(line.substr(6)) * 1024;
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stol(line.substr(6)) * 1024;
    }
    return {resident, peak};
}

// Bytes per sample that an open adds at its peak, measured in a child: its
// peak is reset to what it holds before the open.
double openPeakPerSample(const std::string& path, std::size_t count) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = residentAndPeak().first;
        double perSample = 0;
        if (opens(path)) perSample = static_cast<double>(residentAndPeak().second - before) / static_cast<double>(count);
        (void)!::write(pipeEnds[1], &perSample, sizeof perSample);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    double perSample = 0;
    if (::read(pipeEnds[0], &perSample, sizeof perSample) != sizeof perSample) perSample = 0;
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return perSample;
}

void openPeak(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::string path = filePath(count);
    double perSample = 0;
    for (auto _ : state) perSample = openPeakPerSample(path, count);
    if (!(perSample > 0)) state.SkipWithError("the child did not open the file");
    state.counters["bytesPerSample"] = perSample;
}

class RatioReporter final : public FastestRunReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (same run):\n");
        for (const char* kind : {"open", "loadVerified", "previousOpen"}) ratio(kind, "10000000", kind, "1000000");
        for (const char* size : {"1000000", "10000000"}) {
            ratio("open", size, "loadVerified", size);
            ratio("previousOpen", size, "open", size);
        }
    }
};

void sizes(benchmark::internal::Benchmark* family) {
    family->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(open)->Apply(sizes);
BENCHMARK(loadVerified)->Apply(sizes);
BENCHMARK(previousOpen)->Apply(sizes);
BENCHMARK(openPeak)->Arg(1'000'000)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    return runBenchmarks(reporter, argc, argv);
}
