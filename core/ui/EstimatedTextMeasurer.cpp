#include "core/ui/EstimatedTextMeasurer.h"

#include "core/text/GraphemeClusters.h"

// Bold and family are ignored. Example: four characters at size 12 measure 36.
double EstimatedTextMeasurer::measureText(std::string_view text, double size, bool, std::string_view) {
    return static_cast<double>(GraphemeClusters::count(text)) * size * 0.75;
}
