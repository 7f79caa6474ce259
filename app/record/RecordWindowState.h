#pragma once

#include "app/record/RecordViewContent.h"
#include "app/record/TextMarkBoxMemo.h"
#include "core/chart/ChartAnnotation.h"
#include "core/chart/ChartTextResize.h"
#include "core/chart/TimeWindow.h"
#include "core/chart/ValueRange.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// What a record window keeps besides the system window: the view's content and
// the state its input works on. The window's navigation, editing, text input
// and saving all change this one value; native tests build it directly.
namespace RecordWindowDrag {

// A press in the plot with the select tool that hit no mark: a click, or a
// time band once the pointer has moved.
struct Chart {
    double startX;
    bool moved = false;
    bool operator==(const Chart&) const = default;
};
// Dragging the table's scrollbar thumb: pointer y minus the thumb's top at the press.
struct Thumb {
    double grabOffset;
    bool operator==(const Thumb&) const = default;
};
// Panning by the time axis; the window at the press.
struct TimePan {
    double startX;
    TimeWindow start;
    bool operator==(const TimePan&) const = default;
};
// Zooming the value axis; the value under the press and the range at the press.
struct ValueAxis {
    double startY;
    double anchor;
    ValueRange start;
    bool operator==(const ValueAxis&) const = default;
};
// Moving a mark, or a copy of it while Ctrl is held.
struct Move {
    std::int64_t index;         // in the selected item's annotations
    ChartAnnotation original;   // as it was at the press
    double grabX, grabY;        // press point, pixels
    double grabT, grabV;        // press point, seconds and value
    std::optional<std::string> copyID;
    bool operator==(const Move&) const = default;
};
// A handle of a line or box mark.
struct Resize {
    std::int64_t index;
    int handle;
    bool operator==(const Resize&) const = default;
};
// The resize grip of a text mark.
struct TextResize {
    std::int64_t index;
    ChartTextResize::Base base;
    double anchorX, anchorY;  // the mark's anchor, pixels
    bool operator==(const TextResize&) const = default;
};
// A new line or box from its first point, in seconds and dB.
struct Create {
    double t0, v0;
    bool operator==(const Create&) const = default;
};
struct None {
    bool operator==(const None&) const = default;
};
// In the colour panel's saturation and value square.
struct ColorSV {
    bool operator==(const ColorSV&) const = default;
};
// In the colour panel's hue bar.
struct ColorHue {
    bool operator==(const ColorHue&) const = default;
};

using Drag = std::variant<Chart, Thumb, TimePan, ValueAxis, Move, Resize, TextResize, Create, None, ColorSV, ColorHue>;

inline bool isIdle(const Drag& drag) { return std::holds_alternative<None>(drag); }

}  // namespace RecordWindowDrag

struct RecordWindowState {
    RecordView::Content content;
    RecordWindowDrag::Drag drag = RecordWindowDrag::None{};
    TextMarkBoxMemo textBoxes;  // as drawn, for the hit tests; measured when asked
};
