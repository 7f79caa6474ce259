#pragma once

#include "app/paint/TextRunLine.h"
#include "core/text/GraphemeClusters.h"
#include "core/text/TextRuns.h"

#include <string>
#include <string_view>
#include <vector>

// Two faces of plain numbers for text drawn in runs (TextRunLine): a Latin
// character half the size wide, a CJK one the size; the CJK line taller with
// a deeper baseline, as Noto Sans CJK's is beside Liberation Sans'. Every
// family but `cjk` is a Latin one.
namespace FakeFaces {

inline constexpr std::string_view latin = "Latin", cjk = "CJK";

class Faces final : public TextRunLine::Faces {
public:
    struct Drawn {
        std::string text;
        Rect rect;
        std::string family;
    };

    double padding(double size) override { return size / 6; }
    double measureText(std::string_view text, double size, bool, std::string_view family) override {
        return 2 * padding(size) + advance(text, size, family);
    }
    TextMeasurer::Span measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size, bool,
                                   std::string_view family) override {
        return {padding(size) + advance(text.substr(0, begin), size, family),
                advance(text.substr(begin, end - begin), size, family)};
    }
    Metrics lineMetrics(std::string_view, double size, bool, std::string_view family) override {
        return family == cjk ? Metrics{1.45 * size, 1.16 * size} : Metrics{1.15 * size, 0.9 * size};
    }
    void drawText(std::string_view text, const Rect& rect, double, Color, bool, std::string_view family) override {
        drawn.push_back({std::string(text), rect, std::string(family)});
    }

    static double advance(std::string_view text, double size, std::string_view family) {
        return static_cast<double>(GraphemeClusters::count(text)) * size * (family == cjk ? 1.0 : 0.5);
    }

    std::vector<Drawn> drawn;
};

// A text's runs: its CJK characters in `cjk`, the rest in the family named.
inline std::vector<TextRun> runsOf(std::string_view text, std::string_view family = latin) {
    return textRuns(text, family, cjk);
}

// Measures as the canvas measures a text it draws in runs of the two faces.
class RunsMeasurer final : public TextMeasurer {
public:
    double measureText(std::string_view text, double size, bool bold, std::string_view family) override {
        return TextRunLine::measure(faces_, text, runsOf(text, family), size, bold, family);
    }

private:
    Faces faces_;
};

}  // namespace FakeFaces
