#include "core/ui/FieldRowFit.h"

#include <algorithm>
#include <compare>
#include <numeric>

namespace {

double sum(const std::vector<double>& widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

}  // namespace

// Tries, in order: the preferred gap, a narrower gap down to minGap, uniform scaling no lower than
// minScale, then capping. Example: widths {100,100}, available 150, gaps 10 and 4, minScale 0.5.
// The gap would be −50, so space 146 gives scale 0.73, widths 73. With minScale 0.9 the widths are
// 90, and capping brings them back to 73.
FieldRowFit FieldRowFit::fit(const std::vector<double>& widths, double available, double preferredGap,
                             double minGap, double minScale, const std::set<int>& fixed) {
    const std::size_t n = widths.size();
    const double total = sum(widths);
    // No fields, or no positive total, leaves the widths unchanged.
    if (n == 0 || total <= 0) return {1, preferredGap, widths};
    const double gaps = static_cast<double>(n - 1);
    if (available >= total + preferredGap * gaps) return {1, preferredGap, widths};
    // A single field has no gap to narrow.
    if (n > 1) {
        const double gap = (available - total) / gaps;
        if (gap >= minGap) return {1, gap, widths};
    }

    const double space = std::max(0.0, available - gaps * minGap);
    const double scale = std::max(std::min(1.0, minScale), std::min(1.0, space / total));
    std::vector<double> scaled = widths;
    for (double& width : scaled) width *= scale;
    // The 1e-9 absorbs rounding in total * scale.
    if (total * scale <= space + 1e-9) return {scale, minGap, scaled};

    // The minimum scale stopped the shrinking: cap the fields.
    std::vector<std::size_t> flexible;
    double fixedSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (fixed.contains(static_cast<int>(i))) fixedSum += scaled[i];
        else flexible.push_back(i);
    }
    // Fixed fields keep their scaled width and the rest share what remains. If there are no
    // flexible fields, or the fixed ones alone overflow, every field is capped.
    if (!flexible.empty() && fixedSum <= space) {
        std::vector<double> flexibleWidths;
        for (std::size_t i : flexible) flexibleWidths.push_back(scaled[i]);
        const std::vector<double> capped = fairCap(flexibleWidths, space - fixedSum);
        for (std::size_t k = 0; k < flexible.size(); ++k) scaled[flexible[k]] = capped[k];
    } else {
        scaled = fairCap(scaled, space);
    }
    return {scale, minGap, scaled};
}

// Water-filling: walking up from the narrowest, widths under an even share of the remaining budget
// are kept, and the first above sets a cap for the rest. Example: {20,50,80} in 120 gives cap 50
// and {20,50,50}.
std::vector<double> FieldRowFit::fairCap(const std::vector<double>& widths, double total) {
    double budget = std::max(total, 0.0);
    // A negative total counts as 0; widths that already fit are returned unchanged.
    if (widths.empty() || sum(widths) <= budget) return widths;
    std::vector<double> ascending = widths;
    // A total order, so that a width that is not a number cannot break the sort.
    std::sort(ascending.begin(), ascending.end(), [](double a, double b) { return std::strong_order(a, b) < 0; });
    double cap = 0;  // reached only when rounding lets the walk run through
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        const double share = budget / static_cast<double>(ascending.size() - i);
        if (share < ascending[i]) {
            cap = share;
            break;
        }
        budget -= ascending[i];
    }
    std::vector<double> capped = widths;
    for (double& width : capped) width = std::min(width, cap);
    return capped;
}
