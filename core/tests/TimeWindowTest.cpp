/*
 * Checks TimeWindow, a window lo..hi over the record measured in fractions of it, where full is
 * 0..1. zoomed scales the span about a point given as a fraction of the window, panned shifts it
 * by a fraction of the record, and selecting narrows to a band given in window fractions. Each
 * result stays inside the record, is no narrower than minSpan, and becomes full when within a tiny
 * step of it.
 */
#include "core/chart/TimeWindow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <unordered_set>

namespace { namespace ZVR_UNIT_ID {

struct ZoomCase {
    const char* name;
    TimeWindow window;
    double anchor;
    double factor;
    TimeWindow expected;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class TimeWindowZoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(TimeWindowZoom, KeepsTheAnchoredPointAndStaysInsideTheRecord) {
    const auto& c = GetParam();
    const TimeWindow got = c.window.zoomed(c.anchor, c.factor);
    EXPECT_NEAR(got.lo, c.expected.lo, 1e-12);
    EXPECT_NEAR(got.hi, c.expected.hi, 1e-12);
}

// pushedBackAtAnchorZero keeps 0.9 fixed and doubles the span to 0.2, giving 0.9..1.1, which is
// shifted back to 0.8..1.0; in narrowestSpan the point 0.3 stays at 30% of a window 1e-5 wide, so
// lo = 0.3 − 0.3·1e-5 = 0.299997.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeWindowZoom,
    testing::Values(
        ZoomCase{"fullAboutCentre", TimeWindow::full, 0.5, 0.5, {0.25, 0.75}},
        ZoomCase{"leftEdgeStays", {0.25, 0.75}, 0, 0.5, {0.25, 0.5}},
        ZoomCase{"rightEdgeStays", {0.25, 0.75}, 1, 0.5, {0.5, 0.75}},
        ZoomCase{"spanClampedToWhole", TimeWindow::full, 0.5, 2, {0, 1}},
        ZoomCase{"pushedBackAtAnchorOne", {0.9, 1.0}, 1, 2, {0.8, 1.0}},
        ZoomCase{"pushedBackAtAnchorZero", {0.9, 1.0}, 0, 2, {0.8, 1.0}},
        ZoomCase{"raisedToZero", {0.0, 0.1}, 1, 3, {0, 0.3}},
        ZoomCase{"anchorOutsideIsClamped", {0.2, 0.4}, 7, 0.5, {0.3, 0.4}},
        ZoomCase{"narrowestSpan", TimeWindow::full, 0.3, 1e-9, {0.299997, 0.300007}},
        ZoomCase{"emptyWindowUnchanged", {0.4, 0.4}, 0.5, 0.5, {0.4, 0.4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeWindow, NarrowestZoomIsExactlyMinSpanWide) {
    const TimeWindow got = TimeWindow::full.zoomed(0.3, 1e-9);
    EXPECT_NEAR(got.span(), TimeWindow::minSpan, 1e-15);
}

TEST(TimeWindow, CreationOrdersTheEnds) {
    const TimeWindow w{0.7, 0.2};
    EXPECT_EQ(w.lo, 0.2);
    EXPECT_EQ(w.hi, 0.7);
    EXPECT_TRUE(TimeWindow::full.isFull());
    EXPECT_TRUE(TimeWindow(-0.1, 1.2).isFull());
    EXPECT_FALSE(TimeWindow(0, 0.999).isFull());
}

TEST(TimeWindow, PanKeepsTheSpanInsideTheRecord) {
    const struct {
        TimeWindow window;
        double delta;
        TimeWindow expected;
    } cases[] = {
        {{0.2, 0.4}, -0.5, {0, 0.2}},
        {{0.2, 0.4}, 0.9, {0.8, 1.0}},
        {{0.2, 0.4}, 0.1, {0.3, 0.5}},
        {TimeWindow::full, 0.3, TimeWindow::full},
        {{-0.5, 1.5}, 0.2, {0, 2}},  // wider than the record: pinned at the start
    };
    for (const auto& c : cases) {
        // Panning 0.2..0.4 by -0.5 would leave the record, so it stops at 0 with the span of 0.2
        // kept.
        const TimeWindow got = c.window.panned(c.delta);
        EXPECT_NEAR(got.lo, c.expected.lo, 1e-12) << c.delta;
        EXPECT_NEAR(got.hi, c.expected.hi, 1e-12) << c.delta;
    }
}

TEST(TimeWindow, ZoomingBackOutEndsExactlyOnTheWholeRecord) {
    // The zoom buttons' factors and the wheel's, about the centre and about
    // points where zooming in and back out leaves a rounding residue.
    const struct {
        double in;
        double out;
    } factors[] = {{0.7, 1.4}, {0.8, 1.25}};
    const double anchors[] = {0, 0.013, 0.1, 0.25, 0.3, 0.5, 0.61, 0.75, 0.9, 0.987, 1};
    for (const auto& f : factors) {
        for (const double anchor : anchors) {
            for (int notches = 1; notches <= 6; ++notches) {
                TimeWindow w = TimeWindow::full;
                for (int i = 0; i < notches; ++i) w = w.zoomed(anchor, f.in);
                // One notch more than went in: with 0.7 and 1.4 each pair scales the span by 0.98,
                // so equal counts stop short of the whole record; the extra notch passes it and is
                // clamped.
                for (int i = 0; i < notches + 1; ++i) w = w.zoomed(anchor, f.out);
                // EXPECT_EQ is exact, so the clamp must land on 0 and 1 exactly.
                EXPECT_EQ(w, TimeWindow::full) << f.in << " about " << anchor << " x" << notches;
                EXPECT_TRUE(w.isFull());
            }
        }
    }
}

TEST(TimeWindow, ResultsATinyStepFromTheWholeRecordSnapToIt) {
    const struct {
        TimeWindow window;
        bool snaps;
    } cases[] = {
        {{5.55e-17, 1}, true},
        {{0, 1 - 1e-15}, true},
        {{1e-12, 1 - 1e-12}, true},
        {{1e-6, 1}, false},  // a real zoom, if a narrow one, stays
        {{0, 0.99999}, false},
    };
    // The cut-off for snapping lies between 1e-12 and 1e-6 from an end.
    for (const auto& c : cases) {
        // Panning by 0, zooming by 1 and selecting the whole window change nothing else, so each
        // shows the snap alone.
        const TimeWindow results[] = {c.window.panned(0), c.window.zoomed(0.5, 1), c.window.selecting(0, 1)};
        for (const TimeWindow& got : results) {
            EXPECT_EQ(got == TimeWindow::full, c.snaps) << c.window.lo << " " << c.window.hi;
            EXPECT_EQ(got.isFull(), c.snaps) << c.window.lo << " " << c.window.hi;
        }
    }
}

TEST(TimeWindow, SelectingTakesEitherOrderAndRefusesTooNarrowBands) {
    const TimeWindow w{0.2, 0.6};
    const TimeWindow reversed = w.selecting(0.75, 0.25);
    EXPECT_NEAR(reversed.lo, 0.3, 1e-12);
    EXPECT_NEAR(reversed.hi, 0.5, 1e-12);
    EXPECT_EQ(w.selecting(0.5, 0.5), w);
    EXPECT_EQ(w.selecting(0.5, 0.5 + 1e-6), w);  // 4e-7 of the record: below minSpan
    // Band ends outside 0..1 clamp to the window's own ends, giving w back.
    EXPECT_EQ(w.selecting(-1, 2), w);
}

TEST(TimeWindow, HashAgreesWithEquality) {
    // {0.2, 0.7} and {0.7, 0.2} become equal once ordered, so they must hash alike for the set to
    // hold two.
    const std::unordered_set<TimeWindow> windows{{0.2, 0.7}, {0.7, 0.2}, TimeWindow::full};
    EXPECT_EQ(windows.size(), 2u);
}

}}  // namespace ZVR_UNIT_ID
