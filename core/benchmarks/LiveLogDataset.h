#pragma once

#include "core/records/SoundDataset.h"

#include <cstddef>
#include <random>
#include <vector>

// A live log as the benchmarks record it: about one sample every
// 0.98-1.02 s, levels to a tenth, an absent level now and then, over and
// under flags, and, when asked, a pause of an hour in the middle.
inline SoundDataset liveLogDataset(std::size_t count, unsigned seed, bool pauseInTheMiddle) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> tenths(350, 1100), jitter(0, 40);
    std::vector<SoundRecord> records;
    records.reserve(count);
    double t = 1.78e9;
    for (std::size_t i = 0; i < count; ++i) {
        t += 0.98 + jitter(random) / 1000.0 + (pauseInTheMiddle && i == count / 2 ? 3600 : 0);
        std::optional<double> level = i % 997 == 5 ? std::nullopt : std::optional<double>(tenths(random) / 10.0);
        records.emplace_back(t, level, i % 1201 == 7, i % 1301 == 9);
    }
    return SoundDataset(MeterModel::zvr821, DatasetSource::live, "Asia/Taipei", std::nullopt, 1.0,
                        FrequencyWeighting::a, TimeWeighting::fast, LevelRange::med, std::move(records), "", "");
}
