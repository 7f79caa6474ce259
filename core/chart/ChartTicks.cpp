#include "core/chart/ChartTicks.h"

#include "common/Trap.h"
#include "localtime/LocalTime.h"

#include <cmath>
#include <cstdio>

namespace ChartTicks {

namespace {

constexpr double secondsLabelSpan = 600;      // below this the seconds show
constexpr double datesOnlySpan = 259200;      // 3 days: from here on only dates show

std::string twoDigits(int a, int b, const char* format) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

}  // namespace

std::vector<ChartTick> timeTicks(double width, double startSeconds, double endSeconds,
                                 double startDate, const std::optional<TimeZone>& zone) {
    const double rounded = std::round(width / timeTickSpacing);
    ZVR_REQUIRE(std::isfinite(rounded) && rounded < 1e6,
                "ChartTicks::timeTicks: the width must be a finite pixel count");
    const int n = rounded < 2 ? 2 : static_cast<int>(rounded);

    const double span = endSeconds - startSeconds;
    const bool showSeconds = span < secondsLabelSpan;
    const bool showTimes = span < datesOnlySpan;  // false for a NaN span too

    const Calendar calendar = LocalTime::calendar(zone);
    std::vector<ChartTick> ticks;
    ticks.reserve(static_cast<std::size_t>(n) + 1);
    int previousDay = -1;
    for (int i = 0; i <= n; ++i) {
        const double fraction = static_cast<double>(i) / n;
        const double seconds = startSeconds + span * fraction;
        const Calendar::Fields f = calendar.fields(startDate + seconds);
        const int month = f.month, day = f.day, hour = f.hour, minute = f.minute, second = f.second;

        std::string label;
        if (showSeconds) {
            char buffer[48];
            std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hour, minute, second);
            label = buffer;
        } else if (showTimes) {
            label = twoDigits(hour, minute, "%02d:%02d");
        } else {
            label = twoDigits(month, day, "%02d-%02d");
        }
        const int dayKey = month * 100 + day;
        if (showTimes && i > 0 && dayKey != previousDay)
            label = twoDigits(month, day, "%02d-%02d ") + label;
        previousDay = dayKey;
        ticks.push_back({fraction, seconds, std::move(label)});
    }
    return ticks;
}

ValueTicks valueTicks(double lo, double hi, int count) {
    const double span = hi - lo;
    if (!(span > 0) || !std::isfinite(span) || count <= 0) {
        if (std::isfinite(hi)) return {{hi}, 1};
        return {{}, 1};
    }
    const double raw = span / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double r = raw / magnitude;
    double step = magnitude;
    if (r >= 7.0710678118654755)  // sqrt(50)
        step *= 10;
    else if (r >= 3.1622776601683795)  // sqrt(10)
        step *= 5;
    else if (r >= 1.4142135623730951)  // sqrt(2)
        step *= 2;

    // The small slack keeps an end that is a multiple of the step up to
    // rounding, such as 130 / 20, from falling off.
    const double first = std::ceil(lo / step - 0.000000001);
    const double last = std::floor(hi / step + 0.000000001);
    if (last < first) return {{}, 1};

    // Counted with an integer: near 2^53 subtracting 1 from a double k can
    // leave it unchanged, and a very narrow range far from zero gets there.
    const auto steps = static_cast<long long>(last - first);
    ValueTicks ticks{{}, 1};
    ticks.values.reserve(static_cast<std::size_t>(steps) + 1);
    for (long long j = 0; j <= steps; ++j) {
        const double value = (last - static_cast<double>(j)) * step;
        ticks.values.push_back(value == 0 ? 0.0 : value);
    }
    const double decimals = std::ceil(-0.000000001 - std::log10(step));
    ticks.decimals = decimals < 1 ? 1 : decimals > 6 ? 6 : static_cast<int>(decimals);
    return ticks;
}

}  // namespace ChartTicks
