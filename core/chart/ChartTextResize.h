#pragma once

// The box rules of a text mark and the new font size and stretch from a drag
// of its resize grip: proportional scales the font and keeps the stretch,
// free lets the height set the font size and the width the stretch.
namespace ChartTextResize {

struct Range {
    double lo;
    double hi;
};

// Box height = font size x heightFactor.
inline constexpr double heightFactor = 1.6;
// Pixels added to the stretched text width to give the box width.
inline constexpr double padding = 10;
inline constexpr Range sizeRange{6, 160};
inline constexpr Range stretchRange{0.25, 6};

// The mark as it was when the drag started.
struct Base {
    double size;          // font size in pixels
    double stretch;       // 1 = natural
    double naturalWidth;  // text width at this size and stretch 1

    double boxWidth() const { return naturalWidth * stretch + padding; }
    double boxHeight() const { return size * heightFactor; }

    bool operator==(const Base&) const = default;
};

struct Result {
    double size;
    double stretch;
    bool operator==(const Result&) const = default;
};

// dx is the pointer's x minus the anchor's, dy the anchor's y minus the
// pointer's (positive above the anchor). The anchor is the middle of the box's
// bottom edge, so the base grip lies at (boxWidth / 2, boxHeight).
Result resize(const Base& base, double dx, double dy, bool proportional);

// At least 1: (box width - padding) / divisor. With the stretch as divisor it
// gives the natural width of a measured box; with the natural width, the
// stretch that makes a box that wide.
double widthRatio(double boxWidth, double divisor);

}  // namespace ChartTextResize
