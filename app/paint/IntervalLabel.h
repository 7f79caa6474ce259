#pragma once

#include <string>

// A live-log interval as "0.5 s" or "1.5 min" in the UI language, as the
// main window's logging panel and a printed record's header show it.
std::string intervalLabel(double seconds);
