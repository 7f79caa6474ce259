#pragma once

#include "core/chart/ChartAxis.h"
#include "core/chart/ValueRange.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// Automatic value ranges over the visible samples of several series.
namespace ChartRange {

struct AutoRanges {
    std::optional<ValueRange> left;
    std::optional<ValueRange> right;

    bool operator==(const AutoRanges&) const = default;
};

// Series are lists of optional values (absent = a gap). A series whose index
// lies past the end of `visible` counts as visible, one past the end of `axes`
// belongs to the left axis. Only sample indices first...last (inclusive) are
// looked at. An axis that saw no value has no range; otherwise its range is
// widened to minimumSpan and padded by padFraction of its span, unsnapped.
AutoRanges autoRanges(std::span<const std::vector<std::optional<double>>> series,
                      const std::vector<bool>& visible, const std::vector<ChartAxis>& axes,
                      std::ptrdiff_t first, std::ptrdiff_t last, double minimumSpan,
                      double padFraction);

// The range of one axis whose samples reached from lowest to highest, made as
// autoRanges makes it; none when highest lies below lowest or either is NaN.
std::optional<ValueRange> rangeOf(double lowest, double highest, double minimumSpan, double padFraction);

}  // namespace ChartRange
