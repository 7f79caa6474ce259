#pragma once

#include "core/chart/ChartAxis.h"
#include "core/chart/ChartHash.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// One user mark on a record's chart, held in data coordinates (seconds from
// the start of the record, dB on the mark's axis) so that it follows zoom and
// scroll. Equality covers every field, the id included.
struct ChartAnnotation {
    enum class Kind { line, box, text };

    // A data point: seconds from the start of the record and dB.
    struct Point {
        double t = 0;
        double v = 0;
        bool operator==(const Point&) const = default;
    };

    // Reading a mark's JSON object failed; the whole object is unusable.
    struct JSONError {
        std::string detail;
        std::string description() const { return "annotation: " + detail; }
    };

    std::string id;  // unique within a dataset
    Kind kind;
    double t0;
    double v0;
    double t1;
    double v1;
    std::uint32_t color;  // 0xRRGGBB, drawn opaque
    double width;         // line width in pixels; the font size of a text mark
    std::optional<std::string> text;  // only text marks carry one
    ChartAxis axis;
    double stretch;  // horizontal stretch of a text mark's glyphs; 1 = natural

    ChartAnnotation(std::string id, Kind kind, double t0, double v0, double t1, double v1,
                    std::uint32_t color, double width, std::optional<std::string> text = std::nullopt,
                    ChartAxis axis = ChartAxis::left, double stretch = 1.0);

    // The same with a new id (newID).
    ChartAnnotation(Kind kind, double t0, double v0, double t1, double v1, std::uint32_t color,
                    double width, std::optional<std::string> text = std::nullopt,
                    ChartAxis axis = ChartAxis::left, double stretch = 1.0);

    // A new random UUID in its 36-character text form.
    static std::string newID();

    static std::string_view rawValue(Kind kind);
    static std::optional<Kind> kindFromRaw(std::string_view raw);

    // (earlier, later) of t0 and t1, and (lower, higher) of v0 and v1.
    std::pair<double, double> timeBounds() const;
    std::pair<double, double> valueBounds() const;

    // Both points moved; the id and everything else stay.
    ChartAnnotation translated(double dt, double dv) const;

    // Draggable handles: 2 for a line, 4 for a box (corners in the order
    // (t0,v0), (t1,v0), (t1,v1), (t0,v1)), none for a text mark.
    int handleCount() const;
    // The data point of handle i; a text mark's handle 0 is its anchor.
    std::optional<Point> handle(int index) const;
    // A copy with handle i at (t, v); unchanged for an unknown index and for
    // every index of a text mark.
    ChartAnnotation movingHandle(int index, double t, double v) const;

    // The object stored in a dataset file's "annotations" array. "text" is
    // written only when present, "stretch" only when it is not exactly 1.
    nlohmann::json toJSON() const;
    // Throws JSONError when a required key is missing, a value has the wrong
    // type, or "kind", "axis" or "color" is out of its set. Unknown keys are
    // ignored.
    static ChartAnnotation fromJSON(const nlohmann::json& object);

    bool operator==(const ChartAnnotation&) const = default;
};

template <>
struct std::hash<ChartAnnotation> {
    std::size_t operator()(const ChartAnnotation& mark) const {
        std::size_t seed = 0;
        chartHashCombine(seed, mark.id);
        chartHashCombine(seed, mark.kind);
        chartHashCombine(seed, mark.t0);
        chartHashCombine(seed, mark.v0);
        chartHashCombine(seed, mark.t1);
        chartHashCombine(seed, mark.v1);
        chartHashCombine(seed, mark.color);
        chartHashCombine(seed, mark.width);
        chartHashCombine(seed, mark.text);
        chartHashCombine(seed, mark.axis);
        chartHashCombine(seed, mark.stretch);
        return seed;
    }
};
