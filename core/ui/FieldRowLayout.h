#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/TextMeasurer.h"

// Where the fields of a status-bar row go and what each shows: the texts are
// measured at half the row height, fitted with FieldRowFit, and a capped
// field whose text overflows is shortened with "…". The caller draws the
// background, the top rule, the texts (left-aligned, vertically centred,
// without wrapping, not bold, in the given family at `fontSize`) and the
// separators.
struct FieldRowLayout {
    struct Field {
        std::string text;          // as drawn, possibly shortened
        double x, y, w, h;         // the text's box: its granted width plus the gap after it
        bool operator==(const Field&) const = default;
    };
    struct Separator {
        double x, top, bottom;     // a vertical rule 1 px wide
        bool operator==(const Separator&) const = default;
    };

    static constexpr double sideMargin = 10;        // on each side of the row
    static constexpr double preferredGap = 20;
    static constexpr double minimumGap = 12;
    static constexpr double minimumFontSize = 10.5;
    static constexpr double separatorInset = 5;     // clear of the row's top and bottom

    double fontSize = 0;              // the drawing size: half the row height times the fit's scale
    std::vector<Field> fields;        // one per text, in order
    std::vector<Separator> separators;  // one between each two neighbours

    // `fixed` holds the indices of fields that keep their width.
    static FieldRowLayout arrange(const std::vector<std::string>& texts, double x, double y, double w, double h,
                                  const std::set<int>& fixed, std::string_view fontFamily, TextMeasurer& measurer);
};
