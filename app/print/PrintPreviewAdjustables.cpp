#include "app/print/PrintPreviewAdjustables.h"

#include <array>
#include <cmath>

namespace PrintPreview {
namespace {

// A value within this of its range's end counts as at the end: a margin or
// a scale that a settings file holds a rounding error inside it offers no
// step that would show nothing but that error.
constexpr double hair = 1e-9;

const std::array<Adjustable, 5>& table() {
    static const std::array<Adjustable, 5> made{{
        {"top", &PrintSettings::marginTop, PrintSettings::marginRange, 1, false, false, &StringKey::previewEdgeTop},
        {"left", &PrintSettings::marginLeft, PrintSettings::marginRange, 1, false, false, &StringKey::previewEdgeLeft},
        {"right", &PrintSettings::marginRight, PrintSettings::marginRange, 1, false, false,
         &StringKey::previewEdgeRight},
        {"bottom", &PrintSettings::marginBottom, PrintSettings::marginRange, 1, false, false,
         &StringKey::previewEdgeBottom},
        {"scale", &PrintSettings::scale, PrintSettings::scaleRange, PrintSettings::scaleStep, true, true, nullptr},
    }};
    return made;
}

}  // namespace

bool Adjustable::canStep(const PrintSettings& settings, int direction) const {
    if (direction < 0) return of(settings) > range.lower + hair;
    return of(settings) < range.upper - hair;
}

PrintSettings Adjustable::with(PrintSettings settings, double newValue) const {
    double v = newValue;
    if (std::isnan(v) || v > range.upper) v = range.upper;
    if (v <= range.lower) v = range.lower;
    settings.*value = onSteps ? std::round(v / step) * step : v;
    return settings;
}

std::span<const Adjustable> adjustables() { return table(); }

const Adjustable& adjustable(std::string_view key) {
    for (const Adjustable& candidate : table())
        if (candidate.key == key) return candidate;
    return table().back();
}

}  // namespace PrintPreview
