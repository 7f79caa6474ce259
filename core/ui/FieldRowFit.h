#pragma once

#include <set>
#include <vector>

// How a row of text fields shares a width that may be too small for it:
// first the gaps shrink to their minimum, then the text shrinks to its
// minimum scale, then the widest flexible fields are capped (and drawn cut
// with "…") while the fixed fields keep their scaled width.
struct FieldRowFit {
    double scale = 1;            // applied to the measured widths and to the font size
    double gap = 0;              // pixels between neighbouring fields
    std::vector<double> widths;  // granted to each field, in field order

    bool operator==(const FieldRowFit&) const = default;

    // `widths` are the measured text widths; `fixed` holds indices of fields
    // that are never capped while the others can make room for them.
    static FieldRowFit fit(const std::vector<double>& widths, double available, double preferredGap, double minGap,
                           double minScale, const std::set<int>& fixed);

    // A max-min fair share of `total`: widths below the common cap keep
    // their width, all wider ones get that cap. Unchanged when they fit.
    static std::vector<double> fairCap(const std::vector<double>& widths, double total);
};
