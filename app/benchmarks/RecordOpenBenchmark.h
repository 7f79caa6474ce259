#pragma once

#include "app/benchmarks/BenchRecordHost.h"
#include "app/main/DatasetOpening.h"
#include "app/record/RecordWindowController.h"
#include "core/files/Ed25519Verifier.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

// From the path to a window ready to paint, as the open command goes: the
// figure the record benchmarks hold their other roads against.
inline void timeRecordOpen(benchmark::State& state, const std::string& path, const Ed25519Verifier& verifier) {
    BenchRecordHost host;
    for (auto _ : state) {
        auto outcome = DatasetOpening::open(path, verifier);
        auto* opened = std::get_if<DatasetOpening::Opened>(&outcome);
        if (!opened) {
            state.SkipWithError("the file did not open");
            break;
        }
        std::vector<RecordView::Item> items;
        items.push_back(std::move(opened->item));
        RecordWindowController controller(host, std::move(items), opened->source, 0);
        benchmark::DoNotOptimize(controller.shownStats());
    }
}
