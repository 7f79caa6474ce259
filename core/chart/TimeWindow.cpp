#include "core/chart/TimeWindow.h"

#include <algorithm>
#include <cmath>

namespace {

double clampedFraction(double f) {
    if (f <= 0) return 0;
    if (f >= 1) return 1;
    return f;
}

// Far below minSpan, so a snap is never visible; wide enough to absorb the
// rounding of a zoom in and back out, which would otherwise leave a window
// such as (5.55e-17, 1) that counts as zoomed while showing the whole record.
constexpr double fullTolerance = 1e-9;

TimeWindow snappedToFull(TimeWindow w) {
    if (std::abs(w.lo) <= fullTolerance && std::abs(w.hi - 1) <= fullTolerance) return TimeWindow::full;
    return w;
}

}  // namespace

TimeWindow TimeWindow::zoomed(double anchor, double factor) const {
    const double s = span();
    if (!(s > 0)) return *this;
    const double pos = lo + clampedFraction(anchor) * s;
    double newSpan = factor * s;
    if (newSpan <= minSpan) newSpan = minSpan;
    if (newSpan > 1) newSpan = 1;
    double start = pos - (newSpan / s) * (pos - lo);
    if (start < 0) start = 0;
    if (start + newSpan > 1) start = 1 - newSpan;
    return snappedToFull({start, start + newSpan});
}

TimeWindow TimeWindow::panned(double delta) const {
    const double s = span();
    double start = lo + delta;
    if (start <= 0) start = 0;
    const double latest = std::max(1 - s, 0.0);
    start = std::min(latest, start);
    return snappedToFull({start, start + s});
}

TimeWindow TimeWindow::selecting(double from, double to) const {
    const double f1 = clampedFraction(std::min(from, to));
    const double f2 = clampedFraction(std::max(from, to));
    const double s = span();
    const double newLo = lo + s * f1;
    const double newHi = lo + s * f2;
    if (newHi - newLo < minSpan) return *this;
    return snappedToFull({newLo, newHi});
}
