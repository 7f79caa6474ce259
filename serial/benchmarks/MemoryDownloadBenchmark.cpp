// A full download of the demo memory (88 blocks) from the simulated meter at
// memory speed: the time the program itself spends on the exchange, both
// sides included, beside what the same exchange costs on a 9600-baud 8N1
// line (960 bytes per second) and the fixed waits of the protocol.
#include <benchmark/benchmark.h>

#include "common/Trap.h"
#include "serial/MemoryDownload.h"
#include "serial/MeterLink.h"
#include "serial/SimulatedMeter.h"

namespace {

constexpr double lineBytesPerSecond = 960.0;
// After the last block the download reads whatever still comes for 300 ms.
constexpr double fixedWaitSeconds = 0.3;

// The bytes that cross the line in one download at a command-frame length:
// the status check ("A" and its 15-byte reading), "P" and its echo, every
// block, and the "y" that answers each block.
double wireSeconds(int frameLength, int blocks) {
    const int statusCheck = frameLength + 15;
    const int command = 2 * frameLength;
    const int transfer = blocks * (MemoryDownload::blockLength + frameLength);
    return (statusCheck + command + transfer) / lineBytesPerSecond;
}

void DemoMemoryDownload(benchmark::State& state) {
    const auto demo = SimulatedMeter::demoMemory();
    const double fixedClock = 1795078800.0;
    int blocks = 0;
    for (auto _ : state) {
        SimulatedMeter meter(MeterModel::zvr821, demo, [fixedClock] { return fixedClock; });
        meter.open();
        MeterLink link(meter, meter.frameLength());
        const auto outcome = MemoryDownload::run(link, true, 2000, [&blocks](int received, std::optional<int>) {
            blocks = received;
            return true;
        });
        ZVR_REQUIRE(outcome.as<MemoryDownload::Outcome::Completed>() != nullptr, "the demo download failed");
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["blocks"] = blocks;
    state.counters["wire_s_frame8"] = wireSeconds(8, blocks);
    state.counters["wire_s_frame10"] = wireSeconds(10, blocks);
    state.counters["fixed_wait_s"] = fixedWaitSeconds;
    // How many times the program's own work fits into the wire time
    // (wire seconds per download over measured seconds per download).
    state.counters["wire_over_own_frame8"] =
        benchmark::Counter(wireSeconds(8, blocks), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(blocks) * MemoryDownload::payloadLength);
}
BENCHMARK(DemoMemoryDownload)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
