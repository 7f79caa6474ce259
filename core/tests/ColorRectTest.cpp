/*
 * Checks the small UI value types through their results: Color's 32-bit ARGB word, darkening and
 * hashing; Rect's edges, insets, unions, hulls and negative zero; and HAlign's raw values. Each
 * test builds values directly and compares them, using case tables where several inputs follow one
 * rule.
 */
#include "core/ui/Color.h"
#include "core/ui/HAlign.h"
#include "core/ui/Rect.h"

#include <limits>
#include <unordered_set>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

TEST(Color, BuildsTheArgbWordFromBytes) {
    // The fourth byte becomes alpha in the top byte of the word, and the first three follow as
    // red, green and blue.
    EXPECT_EQ(Color(0x12, 0x34, 0x56, 0x78).argb, 0x78123456u);
    EXPECT_EQ(Color(0xFFC2C6CCu).red(), 0xC2);
    EXPECT_EQ(Color::black.argb, 0xFF000000u);
    EXPECT_EQ(Color::white.argb, 0xFFFFFFFFu);
    EXPECT_EQ(Color::transparent.argb, 0u);
    // withAlpha replaces only the top byte: 20 is 0x14, so 0xFFC2C6CC becomes 0x14C2C6CC.
    EXPECT_EQ(Color(0xFFC2C6CCu).withAlpha(20), Color(0x14C2C6CCu));
    EXPECT_EQ(Color(0x80C2C6CCu).withAlpha(0xFF), Color(0xFFC2C6CCu));
}

// The cases show the amount acting as if clamped to 0..1. Each colour byte is multiplied by one
// minus the amount and rounded, and alpha is copied unchanged.
TEST(Color, DarkenedScalesRedGreenBlueAndKeepsAlpha) {
    struct Case {
        std::uint32_t colour;
        double amount;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0xFF3366CC, 0.16, 0xFF2B56AB},                  // 0x33 × 0.84 = 42.84, 0x66 → 85.68, 0xCC → 171.36
        {0x80FFFFFF, 1.5, 0x80000000},                   // beyond 1: black, alpha kept
        {0xFF3366CC, -1, 0xFF3366CC},                    // never lighter
        {0xFF3366CC, 0, 0xFF3366CC},
        {0x40FF0101, 0.5, 0x40800101},                   // 127.5 and 0.5 round away from zero
        {0xFF3366CC, std::numeric_limits<double>::infinity(), 0xFF000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Color(c.colour).darkened(c.amount).argb, c.expected) << std::hex << c.colour << " by " << c.amount;
}

// A NaN amount is neither clamped nor ignored; darkened ends the process with a message containing
// "not a number".
TEST(ColorDeathTest, DarkenedByNotANumberTraps) {
    EXPECT_DEATH(Color::white.darkened(std::numeric_limits<double>::quiet_NaN()), "not a number");
}

TEST(Color, HashesByItsWord) {
    // Color(0xFF000000u) and Color::black have one word between them, so the set keeps two.
    const std::unordered_set<Color> colours{Color(0xFF000000u), Color::black, Color::white};
    EXPECT_EQ(colours.size(), 2u);
}

TEST(Rect, EdgesAndInsets) {
    const Rect r{0, 0, 10, 10};
    struct Probe {
        double x, y;
        bool inside;
    };
    // contains is half-open: the left and top edges are inside, while x == 10 or y == 10 is
    // outside.
    for (const Probe& p : {Probe{0, 0, true}, Probe{9.999, 9.999, true}, Probe{10, 5, false}, Probe{5, 10, false},
                           Probe{-0.001, 5, false}})
        EXPECT_EQ(r.contains(p.x, p.y), p.inside) << p.x << ", " << p.y;

    // inset moves the origin by dx, dy and shrinks the size by twice each: 10 - 2*2 = 6 and 10 -
    // 2*3 = 4. Negative insets grow it.
    EXPECT_EQ(r.inset(2, 3), (Rect{2, 3, 6, 4}));
    EXPECT_EQ(r.inset(-1, -2), (Rect{-1, -2, 12, 14}));
    const Rect offset{4, 6, 10, 20};
    // The midpoint is the origin plus half the size: 4 + 10/2 = 9. The max edge is the origin plus
    // the whole size: 4 + 10 = 14.
    EXPECT_DOUBLE_EQ(offset.midX(), 9);
    EXPECT_DOUBLE_EQ(offset.midY(), 16);
    EXPECT_DOUBLE_EQ(offset.maxX(), 14);
    EXPECT_DOUBLE_EQ(offset.maxY(), 26);
}

// A union of rectangles leaves out what covers no pixel, however far off it
// lies; a hull of points keeps the place of every point, so a single point
// or a hairline is a rectangle without area where it stands.
TEST(Rect, EmptyRectanglesAddNothingToAUnionWhilePointsGrowAHull) {
    struct Case {
        const char* what;
        Rect actual, expected;
    };
    const Case cases[] = {
        {"union from nothing", Rect{}.united({2, 3, 4, 5}), {2, 3, 4, 5}},
        {"union with a far hairline", Rect{2, 3, 4, 5}.united({100, 100, 0, 10}), {2, 3, 4, 5}},
        {"union of two", Rect{0, 0, 2, 2}.united({5, 1, 1, 4}), {0, 0, 6, 5}},
        {"corners in either order", Rect::spanning({5, 1}, {2, 4}), {2, 1, 3, 3}},
        {"corners on a level line", Rect::spanning({7, 2}, {1, 2}), {1, 2, 6, 0}},
        {"hull of one point grown", Rect{1, 1, 0, 0}.including({4, -2}), {1, -2, 3, 3}},
        {"hull of a point on its line", Rect{1, 2, 6, 0}.including({9, 2}), {1, 2, 8, 0}},
        {"hull with a point inside", Rect{0, 0, 4, 4}.including({1, 3}), {0, 0, 4, 4}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(Rect, NegativeZeroEqualsAndHashesLikeZero) {
    // Equality compares coordinates as numbers, where -0.0 == 0.0. The hash must agree with it, or
    // the set would keep three.
    const Rect a{0.0, 0.0, 5, 5}, b{-0.0, -0.0, 5, 5};
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Rect>{}(a), std::hash<Rect>{}(b));
    EXPECT_EQ((std::unordered_set<Rect>{a, b, Rect{1, 0, 5, 5}}.size()), 2u);
}

TEST(HAlign, RawValuesAreGdiPlusStringAlignments) {
    // 0, 1 and 2 are GDI+ StringAlignment Near, Center and Far. Any other value, negatives
    // included, gives nullopt.
    EXPECT_EQ(hAlignFromRawValue(0), HAlign::near);
    EXPECT_EQ(hAlignFromRawValue(1), HAlign::center);
    EXPECT_EQ(hAlignFromRawValue(2), HAlign::far);
    EXPECT_EQ(hAlignFromRawValue(3), std::nullopt);
    EXPECT_EQ(hAlignFromRawValue(-1), std::nullopt);
}

}}  // namespace ZVR_UNIT_ID
