#include "core/chart/TimeWindow.h"

#include <algorithm>

namespace {

double clampedFraction(double f) {
    if (f <= 0) return 0;
    if (f >= 1) return 1;
    return f;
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
    return {start, start + newSpan};
}

TimeWindow TimeWindow::panned(double delta) const {
    const double s = span();
    double start = lo + delta;
    if (start <= 0) start = 0;
    const double latest = std::max(1 - s, 0.0);
    start = std::min(latest, start);
    return {start, start + s};
}

TimeWindow TimeWindow::selecting(double from, double to) const {
    const double f1 = clampedFraction(std::min(from, to));
    const double f2 = clampedFraction(std::max(from, to));
    const double s = span();
    const double newLo = lo + s * f1;
    const double newHi = lo + s * f2;
    if (newHi - newLo < minSpan) return *this;
    return {newLo, newHi};
}
