#pragma once

#include "app/record/AnnotationEditing.h"
#include "app/record/RecordWindowState.h"
#include "app/record/SelectedMarks.h"
#include "app/tests/RecordViewSamples.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// A record window's state over two downloaded groups of 41 one-second
// samples, and a chart geometry in which one second is 10 pixels and one dB
// 5 pixels: the plot spans x 100 ... 500 (0 ... 40 s) and y 100 ... 300
// (80 ... 40 dB).
inline void PrintTo(const ChartAnnotation& mark, std::ostream* out) {
    *out << ChartAnnotation::rawValue(mark.kind) << " (" << mark.t0 << ", " << mark.v0 << ")-(" << mark.t1
         << ", " << mark.v1 << ") colour " << mark.color << " width " << mark.width << " stretch "
         << mark.stretch;
    if (mark.text) *out << " text \"" << *mark.text << "\"";
}

namespace RecordEditingSamples {

// Every field but the id, the coordinates to rounding.
inline void expectSameMark(const ChartAnnotation& actual, const ChartAnnotation& expected,
                           const std::string& what = {}) {
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_NEAR(actual.t0, expected.t0, 1e-9);
    EXPECT_NEAR(actual.v0, expected.v0, 1e-9);
    EXPECT_NEAR(actual.t1, expected.t1, 1e-9);
    EXPECT_NEAR(actual.v1, expected.v1, 1e-9);
    EXPECT_EQ(actual.color, expected.color);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_EQ(actual.axis, expected.axis);
    EXPECT_EQ(actual.stretch, expected.stretch);
}

inline RecordWindowState twoGroups() {
    RecordWindowState state;
    state.content = RecordViewSamples::memoryContent({41, 41});
    return state;
}

// A state whose first group holds one mark, not dirty, without history.
inline RecordWindowState withMark(const ChartAnnotation& mark) {
    RecordWindowState state = twoGroups();
    state.content.items[0].dataset.annotations = {mark};
    return state;
}

inline ChartGeometry geometry(TimeWindow window = TimeWindow::full) {
    return ChartGeometry(ChartPlot{100, 100, 400, 200}, 40, window, ValueRange{40, 80}, std::nullopt);
}

// The pixel of a time (full window) and of a level.
inline double px(double seconds) {
    return 100 + 10 * seconds;
}
inline double py(double level) {
    return 300 - 5 * (level - 40);
}

inline ChartAnnotation line(double t0, double v0, double t1, double v1) {
    return ChartAnnotation(ChartAnnotation::Kind::line, t0, v0, t1, v1, 0x0000FF, 2);
}
inline ChartAnnotation box(double t0, double v0, double t1, double v1) {
    return ChartAnnotation(ChartAnnotation::Kind::box, t0, v0, t1, v1, 0x00FF00, 2);
}

inline const AnnotationList& marks(const RecordWindowState& state) {
    return SelectedMarks::marks(state);
}

inline bool dirty(const RecordWindowState& state, std::size_t item = 0) {
    return state.content.items.at(item).marksDirty;
}

// A press, moves and a release as the window's mouse handlers would run them.
inline void drag(RecordWindowState& state, Point from, std::initializer_list<Point> through,
                 AnnotationEditing::Modifiers modifiers = {}) {
    AnnotationEditing::chartPress(state, from.x, from.y, geometry());
    for (const Point& p : through)
        AnnotationEditing::dragUpdate(state, p.x, p.y, geometry(), modifiers, 1000);
    AnnotationEditing::dragRelease(state, geometry());
}

}  // namespace RecordEditingSamples
