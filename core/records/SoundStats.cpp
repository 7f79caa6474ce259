#include "core/records/SoundStats.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

std::optional<SoundStats> summarise(std::vector<double> levels) {
    const std::size_t n = levels.size();
    if (n == 0) return std::nullopt;
    double energy = 0;
    for (double level : levels) energy += std::pow(10.0, level / 10.0);

    // Only the extremes and three ranks are read, so each rank is placed by
    // a selection instead of sorting every level; the result is the same
    // sample a full descending sort would put at that rank. The ranks come
    // in ascending order, and a selection leaves every later rank behind
    // the one it placed, so each search starts there.
    std::size_t placed = 0;
    auto rank = [&](std::size_t k) {
        std::nth_element(levels.begin() + static_cast<std::ptrdiff_t>(placed),
                         levels.begin() + static_cast<std::ptrdiff_t>(k - 1), levels.end(), std::greater<>());
        placed = k - 1;
        return levels[k - 1];
    };
    auto percentileRank = [n](double p) {
        double k = std::ceil(static_cast<double>(n) * (p / 100.0));
        if (k < 2) return std::size_t{1};
        return std::min(static_cast<std::size_t>(k), n);
    };

    SoundStats stats;
    stats.count = static_cast<std::int64_t>(n);
    auto [lowest, highest] = std::minmax_element(levels.begin(), levels.end());
    stats.lmax = *highest;
    stats.lmin = *lowest;
    stats.leq = 10.0 * std::log10(energy / static_cast<double>(n));
    stats.l10 = rank(percentileRank(10));
    stats.l50 = rank(percentileRank(50));
    stats.l90 = rank(percentileRank(90));
    return stats;
}

}  // namespace

std::optional<SoundStats> SoundStats::init(std::span<const std::optional<double>> levels) {
    std::vector<double> kept;
    kept.reserve(levels.size());
    for (const std::optional<double>& level : levels)
        if (level && std::isfinite(*level)) kept.push_back(*level);
    return summarise(std::move(kept));
}

std::optional<SoundStats> SoundStats::initFromLevels(std::span<const double> levels) {
    std::vector<double> kept;
    kept.reserve(levels.size());
    for (double level : levels)
        if (std::isfinite(level)) kept.push_back(level);
    return summarise(std::move(kept));
}

std::optional<SoundStats> SoundStats::init(std::span<const SoundRecord> records) {
    std::vector<double> kept;
    kept.reserve(records.size());
    for (const SoundRecord& record : records)
        if (record.value && std::isfinite(*record.value)) kept.push_back(*record.value);
    return summarise(std::move(kept));
}
