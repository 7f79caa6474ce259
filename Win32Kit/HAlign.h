#pragma once

#include <optional>

// <windows.h> defines `near` and `far` as empty macros, which would erase the
// alignment names below in any file that includes both. It is included first
// so that its include guard keeps the macros from coming back.
#include <windows.h>
#undef near
#undef far

// Text alignment, with the raw values of GDI+'s StringAlignment. The same
// values serve as the line (vertical) alignment: near is the top, far the
// bottom.
enum class HAlign : int {
    near = 0,
    center = 1,
    far = 2,
};

// The alignment with this raw value, or nothing for any other number.
constexpr std::optional<HAlign> hAlignFromRawValue(int raw) {
    if (raw < 0 || raw > 2) return std::nullopt;
    return static_cast<HAlign>(raw);
}
