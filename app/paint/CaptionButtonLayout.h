#pragma once

#include "app/paint/LayoutRegion.h"

// Where the minimise, maximise and close buttons lie at the right of the
// title bar of a window W pixels wide; every frameless window of the program
// places them alike.
inline constexpr double captionButtonSide = 41.4;
inline constexpr double captionButtonTop = 2.3;

// "win:min", "win:max", "win:close".
LayoutRegions captionButtonLayout(double W);
