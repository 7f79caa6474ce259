#pragma once

#include <cstdint>
#include <optional>

// Pointer shapes a window can ask for; each value is the system cursor id
// that LoadCursorW takes.
enum class CursorKind : std::int32_t {
    arrow = 32512,     // IDC_ARROW
    ibeam = 32513,     // IDC_IBEAM
    cross = 32515,     // IDC_CROSS
    sizeWE = 32644,    // IDC_SIZEWE
    sizeNS = 32645,    // IDC_SIZENS
    sizeNESW = 32643,  // IDC_SIZENESW
    sizeAll = 32646,   // IDC_SIZEALL
    hand = 32649,      // IDC_HAND
};

// The kind with this cursor id, or nothing for any other number.
std::optional<CursorKind> cursorKindFromRaw(std::int32_t raw);
