#pragma once

// <windows.h> defines `near` and `far` as empty macros, which would erase the
// alignment names in any file that includes both. It is included first so
// that its include guard keeps the macros from coming back.
#include <windows.h>
#undef near
#undef far

#include "core/ui/HAlign.h"
