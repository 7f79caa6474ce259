#include "core/records/MillisecondTimes.h"

#include "localtime/LocalTime.h"

#include <cmath>

namespace MillisecondTimes {

namespace {

// The instant that a start text written for t reads back as: t's
// millisecond, truncated after rounding to the microsecond. The text, not a
// rounded double, decides, as the reader adds the text's fraction to its
// whole seconds. Any zone gives the same instant, since every ISO text
// carries its offset. A time that is not finite stays as it is, where its
// text would read back as 1970.
double readBack(double t) {
    if (!std::isfinite(t)) return t;
    return LocalTime::parse(LocalTime::format(t, LocalTime::Style::iso8601UTC)).value_or(t);
}

}  // namespace

// Rounded from the millisecond that t lies in, where the difference is
// exact: t × 1000 itself is rounded to a quarter of a microsecond at this
// century's instants, enough to tip a time that near a half the wrong way.
double start(double t) {
    const double below = readBack(t);
    const double step = offset(t, below);
    return step == 0 ? below : readBack(below + step);
}

double offset(double t, double start) { return std::round((t - start) * 1000) / 1000; }

}  // namespace MillisecondTimes
