/*
 * Puts the kit's GDI+ canvas behind the draw-target interface. Every drawing, clip and transform
 * call goes straight to the canvas. Text calls first split the text into family runs with
 * FamilyRuns. A text that makes at most one run goes to the canvas in that run's family. A mixed
 * text goes through TextRunLine, which reaches the canvas family by family through the CanvasFaces
 * adapter built on the stack for that one call.
 */
#include "app/paint/CanvasDrawTarget_win.h"

#include "app/paint/TextRunLine.h"
#include "core/text/CJKCharacters.h"
#include "core/text/L10n.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The canvas as the drawer of one family at a time.
class CanvasFaces final : public TextRunLine::Faces {
public:
    // Holds only a reference to the canvas, so it must not outlive the call that builds it. Each
    // use here lives within one method.
    explicit CanvasFaces(Canvas& canvas) : canvas_(canvas) {}

    // Takes the Canvas class's line padding for the size; no canvas instance is consulted.
    double padding(double size) override { return Canvas::linePadding(size); }
    double measureText(std::string_view text, double size, bool bold, std::string_view family) override {
        return canvas_.measureText(text, size, bold, family);
    }
    TextMeasurer::Span measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size, bool bold,
                                   std::string_view family) override {
        return canvas_.measureSpan(text, begin, end, size, bold, family);
    }
    Metrics lineMetrics(std::string_view text, double size, bool bold, std::string_view family) override {
        // Of the canvas's line metrics, only the height and the ascent go into the Faces metrics.
        const Canvas::LineMetrics metrics = canvas_.lineMetrics(text, size, bold, family);
        return {metrics.height, metrics.ascent};
    }
    void drawText(std::string_view text, const Rect& rect, double size, Color color, bool bold,
                  std::string_view family) override {
        // Each run is drawn near-aligned on both axes and unwrapped (the last argument) in the
        // rectangle TextRunLine gives it. Aligning the whole line against the caller's rectangle
        // is left to TextRunLine::draw, which receives hAlign and vAlign.
        canvas_.drawText(text, rect, size, color, bold, HAlign::near, HAlign::near, family, true);
    }

private:
    Canvas& canvas_;
};

// A text's runs: its CJK characters in the Chinese language file's family,
// the rest in the family it names (one run when there is no such file).
struct FamilyRuns {
    // Stays empty when the text holds no CJK character. Otherwise it is whatever fontOf gives for
    // the CJK language code.
    std::optional<std::string> cjkFamily;
    std::vector<TextRun> runs;

    FamilyRuns(std::string_view text, std::string_view family) {
        // Most texts hold no CJK character: they are one run without a look
        // at the language files.
        if (holdsCJK(text)) cjkFamily = L10n::shared().fontOf(L10n::cjkCode);
        // With no CJK family, the named family is passed for both kinds of character, which per
        // the type's comment gives a single run.
        runs = textRuns(text, family, cjkFamily ? std::string_view(*cjkFamily) : family);
    }

    // True for zero or one run. Either way the canvas can handle the text alone, with no run
    // splitting.
    bool single() const { return runs.size() <= 1; }
    std::string_view familyOfSingle(std::string_view family) const {
        // An empty run list falls back to the named family. A text made only of CJK characters is
        // one run in the CJK family, so the canvas draws it directly in that font.
        return runs.empty() ? family : runs.front().family;
    }
};

}  // namespace

// Measures the whole text. A single run is measured by the canvas in that run's family; a mixed
// text is measured run by run through TextRunLine.
double CanvasDrawTarget::measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) {
    const FamilyRuns split(text, fontFamily);
    if (split.single()) return canvas_.measureText(text, size, bold, split.familyOfSingle(fontFamily));
    CanvasFaces faces(canvas_);
    return TextRunLine::measure(faces, text, split.runs, size, bold, fontFamily);
}

// begin and end index the whole text and are passed unchanged on both paths. TextRunLine works out
// which runs the span crosses.
TextMeasurer::Span CanvasDrawTarget::measureSpan(std::string_view text, std::size_t begin, std::size_t end,
                                                 double size, bool bold, std::string_view fontFamily) {
    const FamilyRuns split(text, fontFamily);
    if (split.single())
        return canvas_.measureSpan(text, begin, end, size, bold, split.familyOfSingle(fontFamily));
    CanvasFaces faces(canvas_);
    return TextRunLine::measureSpan(faces, text, split.runs, begin, end, size, bold, fontFamily);
}

// From here on the calls are handed to the canvas with their arguments unchanged.
void CanvasDrawTarget::clear(Color color) { canvas_.clear(color); }
void CanvasDrawTarget::fillRect(const Rect& rect, Color color) { canvas_.fillRect(rect, color); }
void CanvasDrawTarget::strokeRect(const Rect& rect, Color color, double width) {
    canvas_.strokeRect(rect, color, width);
}
void CanvasDrawTarget::fillRoundedRect(const Rect& rect, double radius, Color color) {
    canvas_.fillRoundedRect(rect, radius, color);
}
void CanvasDrawTarget::strokeRoundedRect(const Rect& rect, double radius, Color color, double width) {
    canvas_.strokeRoundedRect(rect, radius, color, width);
}
void CanvasDrawTarget::drawLine(double x1, double y1, double x2, double y2, Color color, double width) {
    canvas_.drawLine(x1, y1, x2, y2, color, width);
}
void CanvasDrawTarget::drawDashedLine(double x1, double y1, double x2, double y2, Color color, double width,
                                      DashStyle dash) {
    canvas_.drawDashedLine(x1, y1, x2, y2, color, width, dash);
}
void CanvasDrawTarget::strokeDashedRect(const Rect& rect, Color color, double width, DashStyle dash) {
    canvas_.strokeDashedRect(rect, color, width, dash);
}
void CanvasDrawTarget::polyline(std::span<const Point> points, Color color, double width, DashStyle dash) {
    canvas_.polyline(points, color, width, dash);
}
void CanvasDrawTarget::fillPolygon(std::span<const Point> points, Color color) {
    canvas_.fillPolygon(points, color);
}
void CanvasDrawTarget::fillEllipse(const Rect& rect, Color color) { canvas_.fillEllipse(rect, color); }
void CanvasDrawTarget::fillPath(std::span<const VectorPath::Segment> segments, Color color) {
    canvas_.fillPath(segments, color);
}
void CanvasDrawTarget::drawBitmap(std::span<const std::uint32_t> pixels, std::int64_t width, std::int64_t height,
                                  const Rect& rect) {
    canvas_.drawBitmap(pixels, width, height, rect);
}
// Draws in one of four ways. A single run goes to the canvas with its own family. A mixed
// unwrapped text is drawn as one run line. A mixed wrapped text that fits the width is drawn as
// one run line clipped to the rectangle. A wider one is left to GDI+ wrapping in one family.
void CanvasDrawTarget::drawText(std::string_view text, const Rect& rect, double size, Color color, bool bold,
                                HAlign hAlign, HAlign vAlign, std::string_view fontFamily, bool noWrap) {
    const FamilyRuns split(text, fontFamily);
    if (split.single()) {
        canvas_.drawText(text, rect, size, color, bold, hAlign, vAlign, split.familyOfSingle(fontFamily), noWrap);
        return;
    }
    CanvasFaces faces(canvas_);
    // Captures by reference, so it must run within this call.
    const auto line = [&] {
        TextRunLine::draw(faces, text, split.runs, rect, size, color, bold, hAlign, vAlign, fontFamily);
    };
    // An unwrapped text is drawn as one line, whatever its width, with no clip set here.
    if (noWrap) {
        line();
    } else if (TextRunLine::measure(faces, text, split.runs, size, bold, fontFamily) <= rect.w) {
        // A wrapped text that fits its rectangle is one line, clipped to it.
        canvas_.withClip(rect, line);
    } else {
        // Lines broken by GDI+ are drawn in one family: the one that holds
        // every character.
        canvas_.drawText(text, rect, size, color, bold, hAlign, vAlign, L10n::shared().fontHolding(text, fontFamily),
                         false);
    }
}
void CanvasDrawTarget::setAntialias(bool on) { canvas_.setAntialias(on); }
void CanvasDrawTarget::setClip(const Rect& rect) { canvas_.setClip(rect); }
void CanvasDrawTarget::resetClip() { canvas_.resetClip(); }
// The body runs inside the canvas's own clip scope.
void CanvasDrawTarget::withClip(const Rect& rect, const std::function<void()>& body) {
    canvas_.withClip(rect, body);
}
void CanvasDrawTarget::setTransform(double dx, double dy, double scale) { canvas_.setTransform(dx, dy, scale); }
void CanvasDrawTarget::resetTransform() { canvas_.resetTransform(); }
void CanvasDrawTarget::withScale(double sx, double sy, double centreX, double centreY,
                                 const std::function<void()>& body) {
    canvas_.withScale(sx, sy, centreX, centreY, body);
}
