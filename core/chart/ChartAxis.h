#pragma once

#include <optional>

// The value axis that a mark's values refer to. The raw values are stored in
// dataset files, so they must not change.
enum class ChartAxis : int {
    left = 0,
    right = 1,
};

// Nothing for any integer other than 0 and 1.
constexpr std::optional<ChartAxis> chartAxisFromRaw(long long raw) {
    if (raw == 0) return ChartAxis::left;
    if (raw == 1) return ChartAxis::right;
    return std::nullopt;
}

constexpr int rawValue(ChartAxis axis) { return static_cast<int>(axis); }
