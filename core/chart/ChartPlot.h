#pragma once

#include "core/ui/Rect.h"

// The plot rectangle of a chart in device pixels, y growing downward.
using ChartPlot = Rect;
