#pragma once

// The rectangle type lives with the portable UI types so that layout logic
// builds without Windows.
#include "core/ui/Rect.h"
