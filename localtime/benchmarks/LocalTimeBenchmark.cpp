// Formats and parses 10^6 instants in a zone with daylight saving time, beside
// the C library's localtime_r + strftime (and strptime + timegm) on the same
// instants. Run: build/native-bench/localtime/NovarkLocalTimeBenchmark
// The "ratio" counter of the LocalTime runs is their time over the C library's.

#include "localtime/LocalTime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

namespace {

constexpr int count = 1000000;
// Berlin changes its offset twice a year, so both formatters meet daylight transitions.
const char* const zoneName = "Europe/Berlin";

const std::vector<double>& instants() {
    static const std::vector<double> values = [] {
        // A fixed seed gives the same instants on every run, so runs can be compared.
        std::mt19937_64 random(42);
        // 2000 to 2060: transition tables and, after 2037, the footer rule.
        std::uniform_real_distribution<double> spread(946684800.0, 2840140800.0);
        std::vector<double> v(count);
        for (double& t : v) t = spread(random);
        return v;
    }();
    return values;
}

const std::vector<std::string>& isoTexts() {
    static const std::vector<std::string> values = [] {
        // The texts come from LocalTime's ISO 8601 style, so both parsers read identical input
        // that ends in a ±hh:mm offset.
        TimeZone zone = *TimeZone::named(zoneName);
        std::vector<std::string> v;
        v.reserve(count);
        for (double t : instants()) v.push_back(LocalTime::format(t, LocalTime::Style::iso8601, zone));
        return v;
    }();
    return values;
}

// Each C run stores its last pass's wall time here for the matching LocalTime run to divide by. If
// the C run has not happened, these stay 0 and no ratio is reported.
double cFormatSeconds = 0;
double cParseSeconds = 0;

void setCZone() {
    // tzset makes localtime_r use the new TZ; it is set once, outside the timed loop.
    setenv("TZ", zoneName, 1);
    tzset();
}

void CLibraryFormat(benchmark::State& state) {
    setCZone();
    const auto& values = instants();
    char buffer[64];
    for (auto _ : state) {
        // Each pass is also timed by hand, so the ratio compares the last pass on each side.
        auto start = std::chrono::steady_clock::now();
        for (double t : values) {
            // Truncation toward zero, which equals floor because every instant here is after 1970.
            auto whole = static_cast<std::time_t>(t);
            std::tm tm{};
            localtime_r(&whole, &tm);
            std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
            // Copied into a std::string, so both sides end with the same kind of result.
            std::string text(buffer, n);
            benchmark::DoNotOptimize(text);
        }
        cFormatSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Items are the million instants per iteration, so throughput reads as conversions per second.
    state.SetItemsProcessed(state.iterations() * count);
}

void LocalTimeFormat(benchmark::State& state) {
    TimeZone zone = *TimeZone::named(zoneName);
    const auto& values = instants();
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (double t : values) {
            std::string text = LocalTime::format(t, LocalTime::Style::dateTime, zone);
            benchmark::DoNotOptimize(text);
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // For example, 0.9 s here against 0.6 s for the C run gives a ratio of 1.5.
    if (cFormatSeconds > 0) state.counters["ratio"] = seconds / cFormatSeconds;
}

void CLibraryParse(benchmark::State& state) {
    const auto& texts = isoTexts();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const std::string& text : texts) {
            // strptime has no offset of the ±hh:mm form; read it by hand like
            // any C caller would.
            std::tm tm{};
            const char* rest = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
            // rest points at the offset's sign, followed by two hour digits, a colon at rest[3]
            // and two minute digits.
            int sign = rest[0] == '-' ? -1 : 1;
            // "+02:00" gives 7200 and "-03:30" gives -12600; subtracting it from the wall time
            // read as UTC yields the instant.
            int offset = sign * (((rest[1] - '0') * 10 + (rest[2] - '0')) * 3600 +
                                 ((rest[4] - '0') * 10 + (rest[5] - '0')) * 60);
            double t = static_cast<double>(timegm(&tm) - offset);
            benchmark::DoNotOptimize(t);
        }
        cParseSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void LocalTimeParse(benchmark::State& state) {
    const auto& texts = isoTexts();
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const std::string& text : texts) {
            auto t = LocalTime::parse(text);
            benchmark::DoNotOptimize(t);
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetItemsProcessed(state.iterations() * count);
    if (cParseSeconds > 0) state.counters["ratio"] = seconds / cParseSeconds;
}

// The C library runs first so that each LocalTime run can report its ratio.
BENCHMARK(CLibraryFormat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LocalTimeFormat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CLibraryParse)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LocalTimeParse)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Google Benchmark's main parses its flags and by default runs the benchmarks in registration
// order.
BENCHMARK_MAIN();
