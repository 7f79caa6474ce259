#include "core/ui/Color.h"

#include "common/Trap.h"

#include <algorithm>
#include <cmath>

// amount is clamped to 0 to 1: below 0 keeps the colour, above 1 gives black.
Color Color::darkened(double amount) const {
    ZVR_REQUIRE(!std::isnan(amount), "Color::darkened: the amount is not a number");
    const double factor = std::min(1.0, std::max(0.0, 1.0 - amount));
    // std::lround rounds halves away from zero.
    auto scale = [factor](std::uint8_t channel) { return static_cast<std::uint8_t>(std::lround(channel * factor)); };
    return Color(scale(red()), scale(green()), scale(blue()), alpha());
}
