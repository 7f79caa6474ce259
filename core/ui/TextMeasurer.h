#pragma once

#include <string_view>

// The width a text takes when drawn on one line. The windows hand in their
// drawing canvas; tests hand in a measurer whose widths they can compute.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Pixels of `text` (UTF-8) at the pixel `size`, in the font family named.
    virtual double measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) = 0;
};
