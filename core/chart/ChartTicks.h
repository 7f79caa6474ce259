#pragma once

#include "core/chart/ChartHash.h"
#include "localtime/TimeZone.h"

#include <optional>
#include <string>
#include <vector>

// One tick of the time axis.
struct ChartTick {
    double fraction;  // across the visible window: 0 = the plot's left edge, 1 = its right edge
    double seconds;   // from the start of the record
    std::string label;

    bool operator==(const ChartTick&) const = default;
};

template <>
struct std::hash<ChartTick> {
    std::size_t operator()(const ChartTick& tick) const {
        std::size_t seed = 0;
        chartHashCombine(seed, tick.fraction);
        chartHashCombine(seed, tick.seconds);
        chartHashCombine(seed, tick.label);
        return seed;
    }
};

// Wall-clock labels for the time axis and round dB steps for the value axis.
namespace ChartTicks {

// About one time tick per this many pixels of plot width.
inline constexpr double timeTickSpacing = 120.0;

// Ticks from left to right for the visible seconds startSeconds...endSeconds
// of a record whose second 0 is the instant startDate (seconds since 1970
// UTC), labelled on the wall clock of the zone (absent: the current local
// zone): "HH:MM:SS" under 10 minutes, "HH:MM" under 3 days, else "MM-DD";
// under 3 days a tick whose day differs from the tick before gets "MM-DD "
// in front. The width must be a finite pixel count.
std::vector<ChartTick> timeTicks(double width, double startSeconds, double endSeconds,
                                 double startDate, const std::optional<TimeZone>& zone);

struct ValueTicks {
    std::vector<double> values;  // highest first
    int decimals;                // suggested digits after the point, 1...6

    bool operator==(const ValueTicks&) const = default;
};

// Tick values at 1-2-5 steps inside lo...hi for about count intervals. An
// empty or non-finite span, or a count below 1, gives just hi (when finite).
ValueTicks valueTicks(double lo, double hi, int count);

}  // namespace ChartTicks
