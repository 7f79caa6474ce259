/*
 * Finds the lowest and highest present sample of each axis over an index window, then turns each
 * pair into a range through rangeOf, which widens and pads it. Extent starts at +infinity and
 * −infinity, so an axis that saw no sample keeps its highest below its lowest, and rangeOf gives
 * it no range.
 */
#include "core/chart/ChartRange.h"

#include <algorithm>
#include <limits>

namespace ChartRange {

namespace {

struct Extent {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();

    // Written as two comparisons so that a NaN sample changes nothing.
    void take(double value) {
        if (lowest > value) lowest = value;
        if (value > highest) highest = value;
    }

    std::optional<ValueRange> range(double minimumSpan, double padFraction) const {
        return rangeOf(lowest, highest, minimumSpan, padFraction);
    }
};

}  // namespace

std::optional<ValueRange> rangeOf(double lowest, double highest, double minimumSpan, double padFraction) {
    // Equal ends pass, as for a single sample. For example, 60 and 60 with minimumSpan 10 and
    // padFraction 0.1 widen to 55...65 and are padded by 1 to 54...66.
    if (!(highest >= lowest)) return std::nullopt;
    const ValueRange widened = ValueRange{lowest, highest}.widened(minimumSpan);
    return widened.padded(padFraction);
}

AutoRanges autoRanges(std::span<const std::vector<std::optional<double>>> series,
                      const std::vector<bool>& visible, const std::vector<ChartAxis>& axes,
                      std::ptrdiff_t first, std::ptrdiff_t last, double minimumSpan,
                      double padFraction) {
    Extent extents[2];
    for (std::size_t i = 0; i < series.size(); ++i) {
        if (i < visible.size() && !visible[i]) continue;
        const ChartAxis axis = i < axes.size() ? axes[i] : ChartAxis::left;
        const auto& values = series[i];
        // An index window reaching before the start or past the end of a series is cut to the
        // series. An empty series, or last below first, leaves to below from, so the loop does
        // nothing.
        const std::ptrdiff_t from = std::max<std::ptrdiff_t>(first, 0);
        const std::ptrdiff_t to = std::min<std::ptrdiff_t>(last, std::ssize(values) - 1);
        // Every axis other than right is gathered into the left extent.
        Extent& extent = extents[axis == ChartAxis::right ? 1 : 0];
        for (std::ptrdiff_t k = from; k <= to; ++k)
            if (const auto& value = values[static_cast<std::size_t>(k)]) extent.take(*value);
    }
    return {extents[0].range(minimumSpan, padFraction),
            extents[1].range(minimumSpan, padFraction)};
}

}  // namespace ChartRange
