// Cost of saving, opening (with the signature check) and summarising long
// records, each beside nlohmann-json parsing the same file alone.

#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Signer.h"
#include "core/records/SoundStats.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <map>
#include <random>

namespace {

const Ed25519Signer signer("uyh2-1305-p7", std::string(32, '\x33'));
const Ed25519Verifier verifier{{{"uyh2-1305-p7", signer.publicKey()}}};

// A live log: irregular times, levels to a tenth, a few gaps and flags.
SoundDataset liveLog(std::size_t count) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> tenths(350, 1100), jitter(0, 40);
    std::vector<SoundRecord> records;
    records.reserve(count);
    double t = 1.78e9;
    for (std::size_t i = 0; i < count; ++i) {
        t += 0.98 + jitter(random) / 1000.0;
        std::optional<double> level = i % 997 == 5 ? std::nullopt : std::optional<double>(tenths(random) / 10.0);
        records.emplace_back(t, level, i % 1201 == 7, i % 1301 == 9);
    }
    return SoundDataset(MeterModel::zvr821, DatasetSource::live, "Asia/Taipei", std::nullopt, 1.0,
                        FrequencyWeighting::a, TimeWeighting::fast, LevelRange::med, std::move(records), "", "");
}

const SoundDataset& dataset(std::size_t count) {
    static std::map<std::size_t, SoundDataset> cache;
    auto found = cache.find(count);
    if (found == cache.end()) found = cache.emplace(count, liveLog(count)).first;
    return found->second;
}

const std::string& file(std::size_t count) {
    static std::map<std::size_t, std::string> cache;
    auto found = cache.find(count);
    if (found == cache.end()) found = cache.emplace(count, DatasetFile::encode(dataset(count), signer)).first;
    return found->second;
}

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
        if (loaded.verification != SignedJSON::Verification::valid) state.SkipWithError("not valid");
        benchmark::DoNotOptimize(loaded);
    }
    setSize(state, count);
}

void parseOnly(benchmark::State& state) {
    auto count = static_cast<std::size_t>(state.range(0));
    const std::string& bytes = file(count);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(bytes));
    setSize(state, count);
}

void statistics(benchmark::State& state) {
    auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::optional<double>> values = dataset(count).values();
    for (auto _ : state) benchmark::DoNotOptimize(SoundStats::init(values));
    setSize(state, count);
}

}  // namespace

BENCHMARK(save)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(loadVerified)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(parseOnly)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(statistics)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
