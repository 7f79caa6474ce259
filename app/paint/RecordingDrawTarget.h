#pragma once

#include "app/paint/DrawTarget.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <optional>
#include <string>
#include <vector>

// A draw target that draws nothing and keeps a list of the calls, so that
// native tests can check what a view or painter drew: which texts, which
// colours, which rectangles. Text is measured by the fixed estimate, bare or
// padded at both ends as the GDI+ canvas pads it.
class RecordingDrawTarget final : public DrawTarget {
public:
    struct Call {
        std::string op;                   // the operation's name, e.g. "fillRect", "drawText"
        Rect rect;                        // its rectangle; a line's end points as x, y, x2 − x, y2 − y;
                                          // a path's control-point hull
        std::optional<Color> color;
        double width = 0;                 // stroke width, radius or text size
        std::string text;                 // drawText's text
        std::string fontFamily;           // drawText's font family
        bool bold = false;
        bool noWrap = false;              // drawText on one line
        HAlign hAlign = HAlign::near;
        HAlign vAlign = HAlign::near;
        DashStyle dash = DashStyle::solid;
        std::vector<Point> points;        // polyline and polygon points
        int clipDepth = 0;                // how many withClip/withScale bodies enclose the call
    };

    const std::vector<Call>& calls() const { return calls_; }
    void reset() { calls_.clear(); }

    // The calls with this operation name, in order.
    std::vector<Call> callsOf(std::string_view op) const;
    // The texts drawn, in order.
    std::vector<std::string> texts() const;

    // From now on every measured text gets `fraction` × its size of padding
    // at each end (GDI+ puts a sixth there); spans keep it out of their
    // widths, as the canvas does. 0, the start, measures the bare estimate.
    void padMeasuredTexts(double fraction) { padding_ = fraction; }
    // Measures with a test's own widths instead of the estimate; the
    // measurer must outlive this target.
    void measureWith(TextMeasurer& measurer) { custom_ = &measurer; }

    double measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) override;
    Span measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size, bool bold,
                     std::string_view fontFamily) override;
    void clear(Color color) override;
    void fillRect(const Rect& rect, Color color) override;
    void strokeRect(const Rect& rect, Color color, double width) override;
    void fillRoundedRect(const Rect& rect, double radius, Color color) override;
    void strokeRoundedRect(const Rect& rect, double radius, Color color, double width) override;
    void drawLine(double x1, double y1, double x2, double y2, Color color, double width) override;
    void drawDashedLine(double x1, double y1, double x2, double y2, Color color, double width,
                        DashStyle dash) override;
    void strokeDashedRect(const Rect& rect, Color color, double width, DashStyle dash) override;
    void polyline(std::span<const Point> points, Color color, double width, DashStyle dash) override;
    void fillPolygon(std::span<const Point> points, Color color) override;
    void fillEllipse(const Rect& rect, Color color) override;
    void fillPath(std::span<const VectorPath::Segment> segments, Color color) override;
    void drawBitmap(std::span<const std::uint32_t> pixels, std::int64_t width, std::int64_t height,
                    const Rect& rect) override;
    void drawText(std::string_view text, const Rect& rect, double size, Color color, bool bold, HAlign hAlign,
                  HAlign vAlign, std::string_view fontFamily, bool noWrap) override;
    void setAntialias(bool on) override;
    void setClip(const Rect& rect) override;
    void resetClip() override;
    void withClip(const Rect& rect, const std::function<void()>& body) override;
    void setTransform(double dx, double dy, double scale) override;
    void resetTransform() override;
    void withScale(double sx, double sy, double centreX, double centreY,
                   const std::function<void()>& body) override;

private:
    Call& add(std::string op, Rect rect = {}, std::optional<Color> color = std::nullopt, double width = 0);

    std::vector<Call> calls_;
    int depth_ = 0;
    double padding_ = 0;
    EstimatedTextMeasurer estimate_;
    TextMeasurer* custom_ = nullptr;
    TextMeasurer& measurer() { return custom_ != nullptr ? *custom_ : estimate_; }
};
