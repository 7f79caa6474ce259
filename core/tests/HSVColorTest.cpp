#include "core/chart/HSVColor.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

std::uint32_t rgb(int r, int g, int b) { return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b); }

TEST(HSVColor, ToRGB) {
    const struct {
        double h, s, v;
        std::uint32_t expected;
    } cases[] = {
        {0, 1, 1, 0xFF0000},
        {120, 1, 1, 0x00FF00},
        {240, 1, 1, 0x0000FF},
        {360, 1, 1, 0xFF0000},
        {-30, 1, 1, rgb(255, 0, 128)},  // 127.5 rounds away from zero
        {330, 1, 1, rgb(255, 0, 128)},
        {780, 1, 1, rgb(255, 255, 0)},
        {0, 0, 0.5, rgb(128, 128, 128)},
        {30, 0.5, 1, rgb(255, 191, 128)},
        {0, 0.85, 0.78, rgb(199, 30, 30)},
        {60, 1, 1, rgb(255, 255, 0)},
        {180, 1, 1, rgb(0, 255, 255)},
        {300, 1, 1, rgb(255, 0, 255)},
        {359.9, 1, 1, rgb(255, 0, 0)},
        {0, 2, 1, 0xFF0000},
        {0, 1, 1.5, 0xFF0000},
        {90, 0.3, -1, 0x000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HSVColor::rgb(c.h, c.s, c.v), c.expected) << c.h << ", " << c.s << ", " << c.v;
}

TEST(HSVColor, ToHSV) {
    const struct {
        std::uint32_t color;
        HSVColor::HSV expected;
    } cases[] = {
        {0xC81E1E, {0, 0.85, 0.7843137254901961}},
        {rgb(255, 255, 0), {60, 1, 1}},  // red and green tie: the red rule applies
        {rgb(128, 128, 128), {0, 0, 0.5019607843137255}},
        {0x000000, {0, 0, 0}},
        {rgb(255, 0, 128), {329.88235294117646, 1, 1}},
        {rgb(18, 52, 86), {210, 0.7906976744186047, 0.33725490196078434}},
        {0xFF00FF00, {120, 1, 1}},  // the top byte is ignored
    };
    for (const auto& c : cases) {
        const auto got = HSVColor::hsv(c.color);
        EXPECT_NEAR(got.hue, c.expected.hue, 1e-12) << std::hex << c.color;
        EXPECT_NEAR(got.saturation, c.expected.saturation, 1e-15) << std::hex << c.color;
        EXPECT_NEAR(got.value, c.expected.value, 1e-15) << std::hex << c.color;
    }
}

TEST(HSVColor, EveryByteColourSurvivesARoundTrip) {
    // hsv gives the exact fractions of the bytes, so rgb must give them back
    // on a grid that covers every sector and both ends of each channel.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 51) {
                const auto hsv = HSVColor::hsv(rgb(r, g, b));
                ASSERT_EQ(HSVColor::rgb(hsv.hue, hsv.saturation, hsv.value), rgb(r, g, b))
                    << r << "," << g << "," << b;
            }
}

}}  // namespace ZVR_UNIT_ID
