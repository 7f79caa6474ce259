#include "app/paint/TextRunLine.h"

#include "common/Trap.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace TextRunLine {
namespace {

std::string_view partOf(std::string_view text, const TextRun& run) {
    return text.substr(run.begin, run.end - run.begin);
}

// The family whose line the runs make: the one the text asked for, which
// is the family of some run unless the text is all of the other script.
std::string_view lineFamily(std::span<const TextRun> runs, std::string_view family) {
    const bool asked = std::any_of(runs.begin(), runs.end(), [&](const TextRun& run) { return run.family == family; });
    return asked || runs.empty() ? family : runs.front().family;
}

// How far a run moves the pen: its measured width without the padding.
std::vector<double> advances(Faces& faces, std::string_view text, std::span<const TextRun> runs, double size,
                             bool bold) {
    const double padding = faces.padding(size);
    std::vector<double> out;
    out.reserve(runs.size());
    for (const TextRun& run : runs)
        out.push_back(std::max(0.0, faces.measureText(partOf(text, run), size, bold, run.family) - 2 * padding));
    return out;
}

double sum(const std::vector<double>& values) {
    double total = 0;
    for (double v : values) total += v;
    return total;
}

}  // namespace

double measure(Faces& faces, std::string_view text, std::span<const TextRun> runs, double size, bool bold,
               std::string_view) {
    if (runs.empty()) return 0;
    return 2 * faces.padding(size) + sum(advances(faces, text, runs, size, bold));
}

TextMeasurer::Span measureSpan(Faces& faces, std::string_view text, std::span<const TextRun> runs,
                               std::size_t begin, std::size_t end, double size, bool bold, std::string_view) {
    ZVR_REQUIRE(begin <= end && end <= text.size(), "TextRunLine::measureSpan: the part lies outside the text");
    const double padding = faces.padding(size);
    if (begin == end) {
        // Where the pen stands after the text before it.
        double x = padding;
        for (const TextRun& run : runs)
            if (run.begin < begin) {
                const std::string_view before = text.substr(run.begin, std::min(run.end, begin) - run.begin);
                x += std::max(0.0, faces.measureText(before, size, bold, run.family) - 2 * padding);
            }
        return {x, 0};
    }
    const std::vector<double> moves = advances(faces, text, runs, size, bold);
    // A run's spans are measured in the run alone, padded at its start as
    // the line is at its own: they lie the run's offset further on.
    std::optional<double> from;
    double to = 0, offset = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const TextRun& run = runs[i];
        const std::size_t b = std::max(begin, run.begin), e = std::min(end, run.end);
        if (b < e) {
            const TextMeasurer::Span part =
                faces.measureSpan(partOf(text, run), b - run.begin, e - run.begin, size, bold, run.family);
            if (!from) from = offset + part.x;
            to = offset + part.x + part.width;
        }
        offset += moves[i];
    }
    return {from.value_or(0), from ? to - *from : 0};
}

void draw(Faces& faces, std::string_view text, std::span<const TextRun> runs, const Rect& rect, double size,
          Color color, bool bold, HAlign hAlign, HAlign vAlign, std::string_view family) {
    if (runs.empty()) return;
    const std::string_view lined = lineFamily(runs, family);
    const auto first = std::find_if(runs.begin(), runs.end(), [&](const TextRun& run) { return run.family == lined; });
    const Faces::Metrics line = faces.lineMetrics(partOf(text, *first), size, bold, lined);
    const double padding = faces.padding(size);
    const std::vector<double> moves = advances(faces, text, runs, size, bold);
    const double extent = sum(moves);

    // As the drawer aligns a line: the glyphs from the padding on at the
    // near side, centred as glyphs, or ending the padding before the far side.
    double x = rect.x;
    if (hAlign == HAlign::center) x = rect.midX() - extent / 2 - padding;
    if (hAlign == HAlign::far) x = rect.maxX() - extent - 2 * padding;
    double top = rect.y;
    if (vAlign == HAlign::center) top = rect.y + (rect.h - line.height) / 2;
    if (vAlign == HAlign::far) top = rect.maxY() - line.height;
    const double baseline = top + line.ascent;

    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string_view part = partOf(text, runs[i]);
        // The line's own family lies where the line does; another hangs from
        // the line's baseline by its own ascent.
        const bool own = runs[i].family == lined;
        const Faces::Metrics face = own ? line : faces.lineMetrics(part, size, bold, runs[i].family);
        const Rect box{x, own ? top : baseline - face.ascent, moves[i] + 2 * padding, face.height};
        faces.drawText(part, box, size, color, bold, runs[i].family);
        x += moves[i];
    }
}

}  // namespace TextRunLine
