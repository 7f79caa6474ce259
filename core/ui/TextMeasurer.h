#pragma once

#include <string_view>

// Measures the width of one line of text, as layout needs it. The Windows
// program measures with GDI+ through its canvas; tests and other hosts
// without fonts use a fixed estimate.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The width in pixels of the text on one line at the em size `size`.
    virtual double measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) = 0;
};
