#pragma once

#include <string>

// One number through a printf format with a single double conversion, such
// as "%.1f" or "%g"; as long as the text needs, whatever the value.
std::string formattedNumber(const char* format, double value);
