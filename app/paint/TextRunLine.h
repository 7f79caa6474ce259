#pragma once

#include "core/text/TextRuns.h"
#include "core/ui/Color.h"
#include "core/ui/HAlign.h"
#include "core/ui/Rect.h"
#include "core/ui/TextMeasurer.h"

#include <span>
#include <string_view>

// One line of text drawn run by run (TextRuns), each run measured and drawn
// in its own family, all on one baseline: the font link of Windows done by
// hand, since Wine's GDI+ squeezes the glyphs it links in from another font
// to the widths of the Latin one. The line is laid out as the drawer lays
// out a line of the family the text asked for: that family's line height,
// baseline and padding, aligned in the rectangle, but as wide as the runs'
// own advances. So a Latin text keeps its face, place and baseline whatever
// CJK character it holds, and the CJK characters keep their own widths.
namespace TextRunLine {

// The drawer of one family at a time: the kit's canvas, or a test's fake.
class Faces {
public:
    // How the drawer lays out one line of a text in a family: the height
    // of the line it aligns in a rectangle, and the baseline's depth below
    // the line's top.
    struct Metrics {
        double height = 0;
        double ascent = 0;
    };

    virtual ~Faces() = default;
    // What the drawer puts before and after a line in every family, and
    // counts in measureText.
    virtual double padding(double size) = 0;
    virtual double measureText(std::string_view text, double size, bool bold, std::string_view family) = 0;
    virtual TextMeasurer::Span measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size,
                                           bool bold, std::string_view family) = 0;
    virtual Metrics lineMetrics(std::string_view text, double size, bool bold, std::string_view family) = 0;
    // One line, its top-left corner at the rectangle's, without wrapping.
    virtual void drawText(std::string_view text, const Rect& rect, double size, Color color, bool bold,
                          std::string_view family) = 0;
};

// The runs' line as the drawer measures a line: the padding at both ends
// of the family the text asked for and the runs' advances between.
double measure(Faces& faces, std::string_view text, std::span<const TextRun> runs, double size, bool bold,
               std::string_view family);

// Where text[begin, end) lies in the line, as TextMeasurer::measureSpan.
TextMeasurer::Span measureSpan(Faces& faces, std::string_view text, std::span<const TextRun> runs,
                               std::size_t begin, std::size_t end, double size, bool bold, std::string_view family);

// Draws the line in the rectangle with the alignments of Canvas::drawText,
// on one line whatever its width.
void draw(Faces& faces, std::string_view text, std::span<const TextRun> runs, const Rect& rect, double size,
          Color color, bool bold, HAlign hAlign, HAlign vAlign, std::string_view family);

}  // namespace TextRunLine
