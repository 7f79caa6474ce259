#pragma once

#include "app/paint/Palette.h"
#include "core/ui/Color.h"

// The colours and label size a caller hands to the chart painter. The painter
// reads frame, label, series and labelSize; text, alarm and surface travel
// with the record for the callers' own overlays.
struct ChartStyle {
    Color frame;
    Color text;
    Color label;
    Color series;
    Color alarm;
    Color surface;
    double labelSize = 11;

    // The style of every chart of the program (the live trend, the record
    // window, the printed report): the palette's rule, text, secondary, accent,
    // alert and surface colours at label size 11.
    static constexpr ChartStyle standard(const Palette& palette = Palette{}) {
        return {palette.border,  palette.text,    palette.secondaryText, palette.accent,
                palette.alert,   palette.surface, 11};
    }

    constexpr bool operator==(const ChartStyle&) const = default;
};
