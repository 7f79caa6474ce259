#pragma once

// The colour type lives with the portable UI types so that drawing logic
// builds without Windows.
#include "core/ui/Color.h"
