#pragma once

#include "core/print/PrintSettings.h"
#include "core/text/StringKey.h"

#include <span>
#include <string_view>

namespace PrintPreview {

// A value of the settings that the side panel steps with a minus and a plus
// button and shows in a box between them: one of the four margins, or the
// scale. Its key names it in the ids of those three controls ("m-:top",
// "mv:top", "m+:top").
struct Adjustable {
    std::string_view key;
    double PrintSettings::*value;
    PrintSettings::Range range;
    double step;                         // one press
    bool onSteps;                        // a value set lands on a multiple of the step
    bool percent;                        // shown as a percentage
    const StringKey* edgeLabel;          // the margin's edge, shown in its box; none for the scale

    double of(const PrintSettings& settings) const { return settings.*value; }
    // Whether a step (−1 down, +1 up) still moves the value.
    bool canStep(const PrintSettings& settings, int direction) const;
    // The settings with the value held to the range (one that is not a
    // number to its upper end), on a step where the value keeps to them.
    PrintSettings with(PrintSettings settings, double newValue) const;
};

// Top, left, right and bottom margin, then the scale: as the panel shows them.
std::span<const Adjustable> adjustables();
// The one of this key; any key but the margins' names the scale.
const Adjustable& adjustable(std::string_view key);

}  // namespace PrintPreview
