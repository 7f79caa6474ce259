#pragma once

#include "app/paint/Picture.h"
#include "core/ui/Rect.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class DrawTarget;

// Keeps a window's back buffer equal to a full drawing of its content while
// drawing only what changed: each paint takes down the whole picture (no pixel
// is touched for that), compares it with the one the buffer shows, and draws
// the picture again only within the areas where the two can differ, clipped
// to them, with the calls outside them left out. A new or resized buffer, or
// a picture that does not start by filling every pixel opaque, is drawn
// whole.
class KeptPainter {
public:
    using Drawing = std::function<void(DrawTarget&)>;

    // Brings `target` to what `draw` draws on a fresh width × height surface.
    // `kept` says the target still holds what this painter's last paint left
    // there; false for a new buffer. The areas drawn, the whole surface
    // included.
    std::vector<Rect> paint(DrawTarget& target, double width, double height, bool kept, const Drawing& draw);

    // Readings change their texts every second, and a text mark's spans
    // change with every key typed: each of the measured widths and spans is
    // forgotten whole at the start of a paint once it holds more than this,
    // rather than grow for as long as the window runs.
    static constexpr std::size_t mostMeasured = 4096;
    const Picture::MeasureCache& measured() const { return measured_; }

private:
    Picture::MeasureCache measured_;
    std::optional<Picture> shown_;
};
