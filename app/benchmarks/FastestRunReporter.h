#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// A console reporter that keeps each benchmark's fastest time, so that a
// benchmark can print the ratios its goals are stated in once every run has
// finished. Of repeated runs the fastest counts: the machine is shared, and
// others' work only ever adds time.
class FastestRunReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const double time = run.GetAdjustedRealTime();
            const auto [kept, added] = times_.emplace(run.run_name.str(), time);
            if (!added) kept->second = std::min(kept->second, time);
        }
        ConsoleReporter::ReportRuns(runs);
    }

protected:
    // Prints "a/sizeA / b/sizeB = ratio" when both ran.
    void ratio(const std::string& a, const std::string& sizeA, const std::string& b, const std::string& sizeB) const {
        const auto x = times_.find(a + "/" + sizeA), y = times_.find(b + "/" + sizeB);
        if (x == times_.end() || y == times_.end() || !(y->second > 0)) return;
        std::printf("  %-28s / %-28s = %8.2f\n", x->first.c_str(), y->first.c_str(), x->second / y->second);
    }

    std::map<std::string, double> times_;
};

// The main of a benchmark program: runs what the command line asks for and
// has the reporter print its ratios once every run has finished.
inline int runBenchmarks(FastestRunReporter& reporter, int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
