#pragma once

#include <cstddef>
#include <string_view>

// Measures the width of one line of text, as layout needs it. The Windows
// program measures with GDI+ through its canvas; tests and other hosts
// without fonts use a fixed estimate.
class TextMeasurer {
public:
    // Where a part of a text lies once the text is drawn on one line,
    // left-aligned in a box whose left edge is at 0.
    struct Span {
        double x = 0;      // where the part's first glyph begins
        double width = 0;  // the part's own extent
        bool operator==(const Span&) const = default;
    };

    virtual ~TextMeasurer() = default;

    // The width in pixels of the text on one line at the em size `size`. The
    // canvas counts the padding its text drawer adds at both ends.
    virtual double measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) = 0;

    // The part text[begin, end) (byte offsets on character boundaries) as it
    // lies inside the whole text: the box's leading padding is in `x`, no
    // padding is ever in `width`, so an underline or a caret placed from a
    // span meets the glyphs. The default measures the text before the part
    // and the part alone, which is right for a measurer without padding.
    virtual Span measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size, bool bold,
                             std::string_view fontFamily);
};
