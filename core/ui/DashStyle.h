#pragma once

// How a line is dashed, with GDI+'s DashStyle numbers, so that the kit's
// canvas hands the value to GDI+ as it is.
enum class DashStyle : int {
    solid = 0,
    dash = 1,
    dot = 2,
    dashDot = 3,
    dashDotDot = 4,
};
