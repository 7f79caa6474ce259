#include "core/chart/ValueRange.h"

#include <algorithm>

ValueRange ValueRange::zoomed(double anchor, double factor) const {
    const double k = std::clamp(factor, 1e-6, 1e6);
    return {anchor + (lo - anchor) * k, anchor + (hi - anchor) * k};
}

ValueRange ValueRange::widened(double minimumSpan) const {
    // A NaN span compares false here, so such a range is left as it is.
    if (!(minimumSpan > hi - lo)) return *this;
    const double centre = (lo + hi) * 0.5;
    return {centre - minimumSpan * 0.5, minimumSpan * 0.5 + centre};
}

ValueRange ValueRange::padded(double fraction) const {
    const double pad = (hi - lo) * fraction;
    return {lo - pad, hi + pad};
}
