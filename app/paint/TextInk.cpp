#include "app/paint/TextInk.h"

#include "core/text/GraphemeClusters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A line is at most 1.4 sizes high, and an eighth of a size more on every
// side allows for glyphs that overhang their advance or reach past the line
// (fallback fonts among them).
constexpr double lineHeight = 1.4;
constexpr double overhang = 1.0 / 8;

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // A line before "\r\n" keeps its carriage return: measured with
        // it, the line is as wide as the canvas may lay it out, never less.
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        lines.push_back(line);
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// How many lines a paragraph wraps to in `width`, broken at spaces, a word
// wider than the line broken within it. Each word and each space is
// measured alone, with the canvas's padding at both ends, so the count errs
// high, never low.
int wrappedLines(std::string_view paragraph, double width, const auto& measure) {
    const double space = measure(" ");
    int lines = 1;
    double used = 0;
    for (std::size_t start = 0; start <= paragraph.size();) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        const double w = measure(word);
        if (used > 0 && used + space + w > width) {
            ++lines;
            used = 0;
        } else if (used > 0) {
            used += space;
        }
        if (w > width) {
            // Broken between its characters, a line holds only whole ones,
            // and at least one.
            double row = 0;
            for (std::string_view character : GraphemeClusters::split(word)) {
                const double c = measure(character);
                if (row > 0 && row + c > width) {
                    ++lines;
                    row = 0;
                }
                row += c;
            }
            used = row;
        } else {
            used += w;
        }
    }
    return lines;
}

double place(double start, double length, double span, HAlign align) {
    if (align == HAlign::center) return start + length / 2 - span / 2;
    if (align == HAlign::far) return start + length - span;
    return start;
}

}  // namespace

Rect textInk(std::string_view text, const Rect& rect, double size, bool bold, HAlign hAlign, HAlign vAlign,
             std::string_view fontFamily, bool noWrap, TextMeasurer& measurer) {
    const auto measure = [&](std::string_view part) { return measurer.measureText(part, size, bold, fontFamily); };
    const std::vector<std::string_view> paragraphs = linesOf(text);
    const double margin = overhang * size;
    // A layout box without width does not wrap.
    if (noWrap || rect.w <= 0) {
        double widest = 0;
        for (std::string_view line : paragraphs)
            widest = std::max(widest, measure(line));
        const double height = lineHeight * size * static_cast<double>(paragraphs.size());
        return Rect{place(rect.x, rect.w, widest, hAlign), place(rect.y, rect.h, height, vAlign), widest, height}
            .inset(-margin, -margin);
    }
    int lines = 0;
    for (std::string_view paragraph : paragraphs) lines += wrappedLines(paragraph, rect.w, measure);
    const double height = lineHeight * size * lines;
    // The ink covers the layout box, even one without height, and the lines
    // wherever they stand out of it.
    const double top = place(rect.y, rect.h, height, vAlign);
    const double inkTop = std::min(top, rect.y), inkBottom = std::max(top + height, rect.maxY());
    return Rect{rect.x, inkTop, rect.maxX() - rect.x, inkBottom - inkTop}.inset(-margin, -margin);
}
