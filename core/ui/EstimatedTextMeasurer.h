#pragma once

#include "core/ui/TextMeasurer.h"

// A measurer without fonts: the number of user-perceived characters × size
// × 0.75, the same estimate the canvas falls back to when a font family
// cannot be made. Deterministic, so native layouts can be checked by hand.
class EstimatedTextMeasurer : public TextMeasurer {
public:
    double measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) override;
};
