#pragma once

#include <optional>
#include <vector>

// The live trend: one entry per poll, oldest first, a missing entry for a
// missed poll, bounded to 120 seconds of polls.
namespace LiveTrend {

inline constexpr double windowSeconds = 120.0;

// max(1, round(120 / pollInterval)).
int bound(double pollInterval);

// Missed polls between two samples: round((time − previous) / P) − 1 with
// halves rounded away from zero, at least 0 and at most the bound.
int gapEntries(double previous, double time, double pollInterval);

// Appends `gaps` missing entries and the value, then drops the oldest
// entries beyond the bound.
void append(std::vector<std::optional<double>>& trend, int gaps, double value, double pollInterval);

}  // namespace LiveTrend
