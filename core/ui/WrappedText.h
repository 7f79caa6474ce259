#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/TextMeasurer.h"

// A label fitted into a box that holds one line or two: it keeps its size
// where it can, breaks onto a second line before it shrinks, and loses
// characters only where no size down to the smallest fits it whole.
struct WrappedText {
    std::vector<std::string> lines;  // as drawn, top first; the last may end in "…"
    double size = 0;                 // the size they are drawn at

    bool operator==(const WrappedText&) const = default;

    // The size steps down from `start` by `step`, never below `smallest`. At
    // each size the text is one line when it measures at most `width`,
    // otherwise two lines broken at its first space when both fit `width`
    // and two lines of `lineHeight` × size fit `height`: a label names a
    // thing and then gives its value (a paper's size), which so stays whole
    // on the second line. Only where that fits no size do the sizes step
    // down again with the break at the earliest space where both lines fit.
    // A text that fits no size so is one line shortened with "…" at the
    // smallest size (EllipsisText::fitted). Every size tried is measured, as
    // text widths do not scale evenly with the size (hinting). `step` must be
    // above 0.
    static WrappedText fit(std::string_view text, double width, double height, double lineHeight, double start,
                           double smallest, double step, bool bold, std::string_view fontFamily,
                           TextMeasurer& measurer);
};
