#pragma once

#include <cstdint>

// Conversions between mark colours (0xRRGGBB) and the colour picker's hue,
// saturation and value. They are not exact inverses: rgb rounds each channel
// to a byte.
namespace HSVColor {

struct HSV {
    double hue;         // degrees, 0 up to 360
    double saturation;  // 0...1
    double value;       // 0...1
    bool operator==(const HSV&) const = default;
};

// The hue is wrapped into 0...360 and must be finite; saturation and value
// outside 0...1 are only clamped per channel.
std::uint32_t rgb(double hue, double saturation, double value);

// The top byte of the colour is ignored.
HSV hsv(std::uint32_t rgb);

}  // namespace HSVColor
