#pragma once

#include <string_view>

// A broken invariant is a programming error: say what broke, then stop.
// Nothing is clamped or ignored in its place.
[[noreturn]] void trap(std::string_view message);

#define ZVR_REQUIRE(condition, message) \
    do {                                \
        if (!(condition)) trap(message); \
    } while (false)
