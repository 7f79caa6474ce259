#pragma once

#include "app/paint/DrawTarget.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <cstddef>

// A draw target that draws nothing and only counts the calls, so that a
// benchmark times a paint's own work: what the views decide and hand on,
// not what a canvas or a recording does with it. Text is measured by the
// fixed estimate; a withClip or withScale body runs as it would.
class CountingDrawTarget final : public DrawTarget {
public:
    std::size_t calls() const { return calls_; }

    double measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) override {
        return estimate_.measureText(text, size, bold, fontFamily);
    }
    Span measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size, bool bold,
                     std::string_view fontFamily) override {
        return estimate_.measureSpan(text, begin, end, size, bold, fontFamily);
    }
    void clear(Color) override { ++calls_; }
    void fillRect(const Rect&, Color) override { ++calls_; }
    void strokeRect(const Rect&, Color, double) override { ++calls_; }
    void fillRoundedRect(const Rect&, double, Color) override { ++calls_; }
    void strokeRoundedRect(const Rect&, double, Color, double) override { ++calls_; }
    void drawLine(double, double, double, double, Color, double) override { ++calls_; }
    void drawDashedLine(double, double, double, double, Color, double, DashStyle) override { ++calls_; }
    void strokeDashedRect(const Rect&, Color, double, DashStyle) override { ++calls_; }
    void polyline(std::span<const Point> points, Color, double, DashStyle) override { calls_ += points.size(); }
    void fillPolygon(std::span<const Point> points, Color) override { calls_ += points.size(); }
    void fillEllipse(const Rect&, Color) override { ++calls_; }
    void fillPath(std::span<const VectorPath::Segment> segments, Color) override { calls_ += segments.size(); }
    void drawBitmap(std::span<const std::uint32_t>, std::int64_t, std::int64_t, const Rect&) override { ++calls_; }
    void drawText(std::string_view text, const Rect&, double, Color, bool, HAlign, HAlign, std::string_view,
                  bool) override {
        calls_ += text.size();
    }
    void setAntialias(bool) override { ++calls_; }
    void setClip(const Rect&) override { ++calls_; }
    void resetClip() override { ++calls_; }
    void withClip(const Rect&, const std::function<void()>& body) override {
        ++calls_;
        body();
    }
    void setTransform(double, double, double) override { ++calls_; }
    void resetTransform() override { ++calls_; }
    void withScale(double, double, double, double, const std::function<void()>& body) override {
        ++calls_;
        body();
    }

private:
    std::size_t calls_ = 0;
    EstimatedTextMeasurer estimate_;
};
