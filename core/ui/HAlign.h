#pragma once

#include <optional>

// A file that includes <windows.h> must do so before this header (or include
// Win32Kit/HAlign.h, which does): <windows.h> defines `near` and `far` as
// empty macros that would erase the names below.
#if defined(near) || defined(far)
#error "<windows.h> defines near/far: include Win32Kit/HAlign.h instead"
#endif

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
