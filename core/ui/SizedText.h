#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/TextMeasurer.h"

// A label fitted into a width by its size first and its length last, for
// boxes whose text may shrink a little before it loses characters.
struct SizedText {
    std::string text;  // as drawn, possibly shortened with "…"
    double size = 0;   // the size it is drawn at

    bool operator==(const SizedText&) const = default;

    // The size steps down from `start` by `step` while the text measured at
    // that size is wider than `width`, never below `smallest`; a text still
    // too wide at the smallest size is shortened there with "…"
    // (EllipsisText::fitted). Every size tried is measured, as text widths
    // do not scale evenly with the size (hinting). `step` must be above 0.
    static SizedText fit(std::string_view text, double width, double start, double smallest, double step,
                         bool bold, std::string_view fontFamily, TextMeasurer& measurer);

    // A text and the width it must fit.
    struct Fitting {
        std::string_view text;
        double width = 0;
    };
    // Texts that stand side by side (a row of cells, a group of buttons)
    // at one size: the largest that `fit` finds for every one of them, so
    // that none stands smaller than its neighbours; a text that fits no size
    // is shortened at the smallest, where all of them then stand.
    static std::vector<SizedText> fitAll(std::span<const Fitting> texts, double start, double smallest, double step,
                                         bool bold, std::string_view fontFamily, TextMeasurer& measurer);
};
