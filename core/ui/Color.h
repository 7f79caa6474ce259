#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// A 0xAARRGGBB word, handed to GDI+ unchanged as an ARGB colour.
struct Color {
    std::uint32_t argb = 0;

    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t word) : argb(word) {}
    constexpr Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : argb(std::uint32_t{a} << 24 | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b) {}

    constexpr std::uint8_t alpha() const { return static_cast<std::uint8_t>(argb >> 24); }
    constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(argb >> 16); }
    constexpr std::uint8_t green() const { return static_cast<std::uint8_t>(argb >> 8); }
    constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>(argb); }

    // Red, green and blue kept, alpha replaced (never multiplied).
    constexpr Color withAlpha(std::uint8_t a) const { return Color(std::uint32_t{a} << 24 | (argb & 0x00FFFFFFu)); }

    // Red, green and blue scaled by 1 - amount, kept within 0...1, so the
    // colour never gets lighter; alpha kept. A NaN amount traps.
    Color darkened(double amount) const;

    static const Color black;
    static const Color white;
    static const Color transparent;

    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Color::black{0xFF000000u};
inline constexpr Color Color::white{0xFFFFFFFFu};
inline constexpr Color Color::transparent{0x00000000u};

template <>
struct std::hash<Color> {
    std::size_t operator()(const Color& c) const noexcept { return std::hash<std::uint32_t>{}(c.argb); }
};
