/*
 * Keeps the main window's trend as a list with one entry per poll, bounded in length, and turns
 * the polls missed between samples into empty entries.
 */
#include "app/main/LiveTrend.h"

#include <algorithm>
#include <cmath>

namespace LiveTrend {

int bound(double pollInterval) {
    // A zero, negative or NaN poll interval gives a bound of 1.
    if (!(pollInterval > 0)) return 1;
    // Example: a poll of 0.5 s gives 240 entries, and 0.7 s gives lround(171.43) = 171.
    return std::max(1, static_cast<int>(std::lround(windowSeconds / pollInterval)));
}

int gapEntries(double previous, double time, double pollInterval) {
    if (!(pollInterval > 0)) return 0;
    // Example: with P = 0.5, a gap of 1.6 s gives round(3.2) = 3, so 2 missing entries; a gap of
    // 0.74 s gives round(1.48) = 1, so none.
    const double polls = std::round((time - previous) / pollInterval);  // halves away from zero
    if (!(polls - 1 >= 1)) return 0;  // also a time before the previous one
    return static_cast<int>(std::min(polls - 1, static_cast<double>(bound(pollInterval))));
}

void append(std::vector<std::optional<double>>& trend, int gaps, double value, double pollInterval) {
    trend.insert(trend.end(), static_cast<std::size_t>(std::max(gaps, 0)), std::nullopt);
    trend.push_back(value);
    const auto limit = static_cast<std::size_t>(bound(pollInterval));
    // Keeps only the newest `limit` entries, so a large gap cannot grow the list past the bound.
    if (trend.size() > limit) trend.erase(trend.begin(), trend.end() - static_cast<std::ptrdiff_t>(limit));
}

}  // namespace LiveTrend
