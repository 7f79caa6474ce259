/*
 * Converts between packed 0xRRGGBB colours and hue, saturation and value with the hexcone
 * formulas. rgb places the chroma c and the middle value x by the hue's sixty-degree sector, then
 * adds m to every channel. hsv measures the hue from whichever channel is largest.
 */
#include "core/chart/HSVColor.h"

#include <algorithm>
#include <cmath>

namespace HSVColor {

namespace {

// Each channel is clamped to 0...1 before rounding, so out-of-range saturation or value saturates
// that channel.
std::uint32_t channel(double c) {
    if (c <= 0) c = 0;
    if (c > 1) c = 1;
    return static_cast<std::uint32_t>(std::round(c * 255));
}

}  // namespace

std::uint32_t rgb(double h, double s, double v) {
    // The inner fmod keeps the sign of h, so adding 360 and wrapping again maps -30 to 330 and 360
    // to 0.
    const double wrapped = std::fmod(std::fmod(h, 360) + 360, 360);
    const double hp = wrapped / 60;
    const double c = s * v;
    const double x = c * (1 - std::abs(std::fmod(hp, 2) - 1));
    const double m = v - c;
    double r = 0, g = 0, b = 0;
    // wrapped is below 360, so hp is below 6 and default covers sector 5.
    switch (static_cast<int>(hp)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    // For example, hue 0 with saturation 1 and value 1 gives c 1, x 0 and m 0, which packs to
    // 0xFF0000.
    return channel(r + m) * 65536 + channel(g + m) * 256 + channel(b + m);
}

HSV hsv(std::uint32_t color) {
    const double r = ((color >> 16) & 0xFF) / 255.0;
    const double g = ((color >> 8) & 0xFF) / 255.0;
    const double b = (color & 0xFF) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double d = max - min;
    double hue = 0;
    if (d != 0) {
        // Tested in this order, so red wins a tie for the largest channel.
        if (max == r)
            hue = 60 * std::fmod((g - b) / d, 6);
        else if (max == g)
            hue = 60 * ((b - r) / d + 2);
        else
            hue = 60 * ((r - g) / d + 4);
        // fmod keeps the sign, so (g − b) / d = −1 gives −60, which becomes 300.
        if (hue < 0) hue += 360;
    }
    return {hue, max > 0 ? d / max : 0, max};
}

}  // namespace HSVColor
