#pragma once

#include "common/AtomicFile.h"

#include <string>

// A failed write as the in-window message shows it: the system's own text
// for the error, then the call that failed.
std::string writeFailureText(const AtomicFile::WriteError& error);
