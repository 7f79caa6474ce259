/*
 * Clamps the four margins and the scale into their ranges, sending any value that is not finite to
 * its range's upper end.
 */
#include "core/print/PrintSettings.h"

#include <algorithm>
#include <cmath>

namespace {

void bringInto(double& value, PrintSettings::Range range) {
    value = std::isfinite(value) ? std::clamp(value, range.lower, range.upper) : range.upper;
}

}  // namespace

void PrintSettings::normalize() {
    for (double* margin : {&marginTop, &marginLeft, &marginBottom, &marginRight}) bringInto(*margin, marginRange);
    bringInto(scale, scaleRange);
}
