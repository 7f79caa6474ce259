// Cost of saving, opening (with the signature check) and summarising long
// records, each beside nlohmann-json parsing the same file alone; saving
// and summarising up to a month's log (10^7 samples).

#include "core/benchmarks/LiveLogDataset.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Signer.h"
#include "core/records/SoundStats.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <map>

namespace {

// The verifier holds the signer's public key under the same key id, so the files that file()
// encodes are expected to check as valid in loadVerified.
const Ed25519Signer signer("uyh2-1305-p7", std::string(32, '\x33'));
const Ed25519Verifier verifier{{{"uyh2-1305-p7", signer.publicKey()}}};

// Irregular times, levels to a tenth, a few gaps and flags.
SoundDataset liveLog(std::size_t count) { return liveLogDataset(count, 11, false); }

// Builds each size's dataset once and keeps it for the whole run, so generating samples stays
// outside every timed loop; std::map keeps the returned references valid when later sizes are
// added.
const SoundDataset& dataset(std::size_t count) {
    static std::map<std::size_t, SoundDataset> cache;
    auto found = cache.find(count);
    if (found == cache.end()) found = cache.emplace(count, liveLog(count)).first;
    return found->second;
}

// The encoded bytes of each size are made once, on first request, and shared by save's byte count,
// loadVerified and parseOnly.
const std::string& file(std::size_t count) {
    static std::map<std::size_t, std::string> cache;
    auto found = cache.find(count);
    if (found == cache.end()) found = cache.emplace(count, DatasetFile::encode(dataset(count), signer)).first;
    return found->second;
}

// Gives N for the Complexity() fit and counts bytes against the encoded file size in every
// benchmark, even those that never read the file, so all four rates use one scale.
void setSize(benchmark::State& state, std::size_t count) {
    state.SetComplexityN(static_cast<std::int64_t>(count));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file(count).size()));
}

void save(benchmark::State& state) {
    auto count = static_cast<std::size_t>(state.range(0));
    const SoundDataset& d = dataset(count);
    for (auto _ : state) benchmark::DoNotOptimize(DatasetFile::encode(d, signer));
    setSize(state, count);
}

void loadVerified(benchmark::State& state) {
    auto count = static_cast<std::size_t>(state.range(0));
    const std::string& bytes = file(count);
    for (auto _ : state) {
        DatasetFile::Loaded loaded = DatasetFile::load(bytes, verifier);
        // A file that fails the check stops the run with an error instead of reporting a time for
        // a failed load.
        if (loaded.verification != SignedJSON::Verification::valid) state.SkipWithError("not valid");
        benchmark::DoNotOptimize(loaded);
    }
    setSize(state, count);
}

void parseOnly(benchmark::State& state) {
    auto count = static_cast<std::size_t>(state.range(0));
    const std::string& bytes = file(count);
    // The same bytes parsed with no signature check and no dataset built, as the baseline
    // loadVerified is set beside.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(bytes));
    setSize(state, count);
}

// The summary read in place from the records, as the record window takes it.
void statisticsOfRecords(benchmark::State& state) {
    auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<SoundRecord>& records = dataset(count).records;
    for (auto _ : state) benchmark::DoNotOptimize(SoundStats::of(records));
    setSize(state, count);
}

}  // namespace

// With multiplier 10 this runs 10'000, 100'000, 1'000'000 and 10'000'000 samples; loading and
// parsing stop at 1'000'000.
BENCHMARK(save)->RangeMultiplier(10)->Range(10'000, 10'000'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(loadVerified)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(parseOnly)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(statisticsOfRecords)
    ->RangeMultiplier(10)
    ->Range(1'000, 10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
