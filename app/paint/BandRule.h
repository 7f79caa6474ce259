#pragma once

#include "core/ui/Rect.h"

// The 1-px rules between a window's bands (under the title bar, under the
// menu bar) are drawn centred on the band edge. A band below such a rule is
// filled from where the rule's line ends, half a pixel under the edge:
// filled from the edge itself it would cover the lower half of the line,
// and on the pixel grid the whole rule.
inline constexpr double bandRuleWidth = 1;

inline Rect belowBandRule(const Rect& band) {
    return {band.x, band.y + bandRuleWidth / 2, band.w, band.h - bandRuleWidth / 2};
}
