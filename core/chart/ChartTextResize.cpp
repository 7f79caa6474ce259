#include "core/chart/ChartTextResize.h"

#include <algorithm>

namespace ChartTextResize {

namespace {

// Guards the divisions against a zero base, which a mark read from a file may
// carry.
constexpr double tiny = 1e-9;

double within(double x, Range range) { return std::min(std::max(x, range.lo), range.hi); }

}  // namespace

Result resize(const Base& base, double dx, double dy, bool proportional) {
    if (proportional) {
        const double hw = base.boxWidth() * 0.5;
        const double bh = base.size * heightFactor;
        // The pointer offset projected onto the base grip offset, as a
        // multiple of it.
        const double k = (dx * hw + dy * bh) / std::max(hw * hw + bh * bh, tiny);
        return {within(base.size * k, sizeRange), base.stretch};
    }
    const double size = within(dy / heightFactor, sizeRange);
    const double natural = std::max(base.naturalWidth * size / std::max(base.size, tiny), 1.0);
    // The box is centred on the anchor, so it reaches the pointer on both sides.
    const double stretch = within((2 * dx - padding) / natural, stretchRange);
    return {size, stretch};
}

double widthRatio(double boxWidth, double divisor) {
    return std::max(1.0, (boxWidth - padding) / std::max(divisor, tiny));
}

}  // namespace ChartTextResize
