#pragma once

#include "core/ui/Point.h"

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

// SVG path data reduced to what a filled outline needs: moves, straight
// lines, cubic curves and closes. Quadratic curves arrive as cubic ones;
// elliptical arcs are not accepted.
namespace VectorPath {

using Point = ::Point;

// Starts a new figure at `to`.
struct Move {
    Point to;
    bool operator==(const Move&) const = default;
};

// A straight line from the current point to `to`.
struct Line {
    Point to;
    bool operator==(const Line&) const = default;
};

// A cubic Bézier curve from the current point through the control points
// `c1` and `c2` to `to`.
struct Cubic {
    Point c1;
    Point c2;
    Point to;
    bool operator==(const Cubic&) const = default;
};

// Closes the current figure.
struct Close {
    bool operator==(const Close&) const = default;
};

using Segment = std::variant<Move, Line, Cubic, Close>;

// The segments of UTF-8 path data, or nothing when the text is not accepted
// in full. Empty text (or separators only) is an empty list.
std::optional<std::vector<Segment>> parse(std::string_view pathData);

// Scales the segments uniformly and centres them so that the design box
// (0, 0, boxWidth, boxHeight) fills the target rectangle as far as its
// aspect allows. A box without area leaves the segments unchanged.
std::vector<Segment> fit(const std::vector<Segment>& segments, double boxWidth, double boxHeight, double x,
                         double y, double w, double h);

}  // namespace VectorPath
