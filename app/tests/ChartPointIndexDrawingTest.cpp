/*
 * Checks that drawing a chart series through a ChartPointIndex (the "pyramid") makes exactly the
 * calls that a pass over every point makes. The comparison runs over random charts, time windows,
 * value axes and plot rectangles. Helpers build the index and the view from one OwnedChart, record
 * what drawChartSeries sends to a RecordedCalls canvas, and compare the calls kind by kind and
 * vertex by vertex. Further tests check two more cases: an index the view cannot use leaves the
 * drawing unchanged, and a ChartColumnMemo kept across paints never changes what a paint draws.
 */
#include "app/paint/ChartPainter.h"
#include "app/tests/RecordedCalls.h"
#include "core/records/OwnedChart.h"
#include "core/tests/RandomChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

using Call = Picture::Call;
using Point = DrawTarget::Point;

// One style for every draw, so that both sides of each comparison use the same series settings.
const ChartStyle style = ChartStyle::standard();

ChartPointIndex indexOf(const OwnedChart& model) {
    // The frame's timed flag goes with the points. Passing false, as evenLevels does below,
    // indexes the same records as evenly spaced.
    return ChartPointIndex(ChartPoints(model.records), model.frame.timed);
}

SoundChartView viewOf(const OwnedChart& model, TimeWindow window, std::optional<ValueRange> valueOverride,
                      const ChartPointIndex* levels = nullptr) {
    // With no levels the view draws by a pass over every point. With levels it may use the index,
    // or drop it: the view's levels() gives nullptr for an index of another count of points.
    return SoundChartView(model.frame, ChartPoints(model.records), window, valueOverride, levels);
}

// Equal, or both NaN: an infinite level in view leaves the automatic axis,
// and so every y, without a number.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// A null memo draws without one. The geometry comes from the plot rectangle itself, so each plot
// gets its own columns.
std::vector<Call> seriesCalls(const SoundChartView& view, const Rect& plot, ChartColumnMemo* memo = nullptr) {
    RecordedCalls canvas;
    drawChartSeries(canvas, plot, view, view.geometry(plot.x, plot.y, plot.w, plot.h), style.series, memo);
    std::vector<Call> calls;
    // Only the Picture::Call of each recorded call is kept, so the comparison sees the drawing
    // itself and nothing else the recording holds.
    for (const RecordedCalls::Call& call : canvas.calls()) calls.push_back(call.call);
    return calls;
}

// A run's vertices, or a lone point's square's corner as its one point.
std::vector<Point> placesOf(const Call& call) {
    if (const auto* line = std::get_if<Picture::Polyline>(&call)) return line->points;
    if (const auto* square = std::get_if<Picture::FillRect>(&call)) return {{square->rect.x, square->rect.y}};
    // Other kinds of call give no points, so only their kind is compared.
    return {};
}

void expectSameCalls(const std::vector<Call>& pyramid, const std::vector<Call>& pass, const std::string& where) {
    // Asserted first, so the loop below never indexes past either list, and a count mismatch stops
    // this helper at once.
    ASSERT_EQ(pyramid.size(), pass.size()) << where;
    for (std::size_t i = 0; i < pass.size(); ++i) {
        EXPECT_EQ(pyramid[i].index(), pass[i].index()) << where << " call " << i;
        const std::vector<Point> got = placesOf(pyramid[i]), expected = placesOf(pass[i]);
        ASSERT_EQ(got.size(), expected.size()) << where << " call " << i;
        for (std::size_t p = 0; p < expected.size(); ++p) {
            // Bit for bit: the same column extremes make the same vertices.
            EXPECT_TRUE(same(got[p].x, expected[p].x)) << where << " call " << i << " point " << p;
            EXPECT_TRUE(same(got[p].y, expected[p].y)) << where << " call " << i << " point " << p;
        }
    }
}

TEST(ChartPointIndexDrawing, ColumnsFromThePyramidAreThoseOfThePassOverEveryPoint) {
    // A fixed seed, so a failing case repeats.
    std::mt19937 random(2029);
    // Two and seven points give tiny charts; the larger counts are uneven sizes.
    const std::size_t counts[] = {2, 7, 601, 4'801, 9'999, 65'537, 200'003};
    // Includes the full window, windows at each edge, and one only 0.0004 of the span wide.
    const TimeWindow windows[] = {TimeWindow::full, {0, 0.013}, {0.2, 0.4}, {0.4999, 0.5003}, {0.93, 1},
                                  {0.137, 0.861}};
    // Plots with fractional origins and one only 2 units wide.
    const Rect plots[] = {{60, 20, 600, 200}, {0, 0, 2, 50}, {13.5, 7.25, 333.7, 120}, {60, 20, 1917, 300}};
    for (const bool withOffsets : {false, true}) {
        for (const std::size_t count : counts) {
            const OwnedChart model = randomChart(random, count, withOffsets);
            const ChartPointIndex pyramid = indexOf(model);
            for (const TimeWindow& window : windows) {
                // An empty optional leaves the axis automatic; the other fixes it at 20 to 120.
                for (const auto& valueOverride : {std::optional<ValueRange>(), std::optional(ValueRange{20, 120})}) {
                    const SoundChartView pass = viewOf(model, window, valueOverride);
                    const SoundChartView summarised = viewOf(model, window, valueOverride, &pyramid);
                    const std::string where = (withOffsets ? "offsets, " : "even, ") + std::to_string(count) +
                                              " points, window " + std::to_string(window.lo) + "..." +
                                              std::to_string(window.hi);
                    // The automatic axis must agree as well, since every y is placed on it.
                    EXPECT_EQ(summarised.autoValueRange(), pass.autoValueRange()) << where;
                    for (const Rect& plot : plots)
                        expectSameCalls(seriesCalls(summarised, plot), seriesCalls(pass, plot),
                                        where + ", plot width " + std::to_string(plot.w));
                }
            }
        }
    }
}

TEST(ChartPointIndexDrawing, UnorderedPositionsOrAnotherCountOfPointsFallBackToThePass) {
    std::mt19937 random(7);
    OwnedChart model = randomChart(random, 50'000, true);
    // Record 20,000 takes record 19,000's time, so time steps back, and the index must report its
    // positions as not ordered.
    model.records[20'000].time = model.records[19'000].time;  // a step back in time
    const ChartPointIndex unordered = indexOf(model);
    EXPECT_FALSE(unordered.positionsOrdered());
    const Rect plot{60, 20, 600, 200};
    const std::optional<ValueRange> axis = ValueRange{20, 120};
    // The drawing with the unordered index must still equal the pass.
    expectSameCalls(seriesCalls(viewOf(model, TimeWindow::full, axis, &unordered), plot),
                    seriesCalls(viewOf(model, TimeWindow::full, axis), plot), "unordered");

    const OwnedChart shorter = randomChart(random, 49'999, true);
    const ChartPointIndex other = indexOf(shorter);
    // An index of 49,999 points given to a view of 50,000 is dropped: levels() is null.
    EXPECT_EQ(viewOf(model, TimeWindow::full, std::nullopt, &other).levels(), nullptr);
}

// One memo across a run of paints, as a window keeps it: each paint draws
// what a paint without the memo draws, whether the memo may serve it (the
// same view again) or must not (the plot moved, another window, width,
// model, spacing or count of points).
TEST(ChartPointIndexDrawing, AMemoGivesBackOnlyTheSeriesOfTheSamePointsAndView) {
    std::mt19937 random(11);
    const OwnedChart model = randomChart(random, 80'000, true);
    // The same times with other levels: only where its points lie tells it apart.
    OwnedChart other = model;
    for (SoundRecord& record : other.records)
        if (record.value) *record.value += 3;
    // The same records, evenly spaced.
    const OwnedChart& records = model;
    // The same frame as the model's but untimed, so only the spacing of the points differs.
    SoundChartModel evenFrame = model.frame;
    evenFrame.timed = false;
    OwnedChart longer = model;
    // One extra point, one time unit after the last, with the level 55.5.
    longer.records.emplace_back(longer.records.back().time + 1, 55.5);
    const ChartPointIndex levels = indexOf(model), otherLevels = indexOf(other),
                          evenLevels(ChartPoints(records.records), false), longerLevels = indexOf(longer);
    struct Paint {
        const char* name;
        const SoundChartModel* frame;
        const OwnedChart* model;
        const ChartPointIndex* levels;
        TimeWindow window;
        Rect plot;
    };
    const Rect plot{60, 20, 600, 200};
    // Each paint changes one thing from the paint before it, so the memo always holds the previous
    // paint's columns. "again" repeats the first paint exactly, where the memo may serve.
    const Paint paints[] = {
        {"first", &model.frame, &model, &levels, TimeWindow::full, plot},
        {"again", &model.frame, &model, &levels, TimeWindow::full, plot},
        {"plot moved", &model.frame, &model, &levels, TimeWindow::full, {75.5, 30, 600, 150}},
        {"zoomed", &model.frame, &model, &levels, {0.2, 0.7}, plot},
        {"panned", &model.frame, &model, &levels, {0.25, 0.75}, plot},
        {"narrower", &model.frame, &model, &levels, {0.25, 0.75}, {60, 20, 480, 200}},
        {"another record", &other.frame, &other, &otherLevels, {0.25, 0.75}, {60, 20, 480, 200}},
        {"evenly spaced", &evenFrame, &records, &evenLevels, {0.25, 0.75}, {60, 20, 480, 200}},
        {"one more point", &longer.frame, &longer, &longerLevels, {0.25, 0.75}, {60, 20, 480, 200}},
        {"back to the first", &model.frame, &model, &levels, TimeWindow::full, plot},
    };
    // One memo for every paint, kept outside the loop.
    ChartColumnMemo memo;
    for (const Paint& paint : paints) {
        // A fixed axis, so a change in levels cannot show through the axis; only where the points
        // lie can.
        const std::optional<ValueRange> axis = ValueRange{20, 120};
        const SoundChartView view(*paint.frame, ChartPoints(paint.model->records), paint.window, axis, paint.levels);
        // The draw with the memo goes first, then the same view is drawn without one for the
        // expected calls.
        expectSameCalls(seriesCalls(view, paint.plot, &memo), seriesCalls(view, paint.plot), paint.name);
    }
}

}}  // namespace ZVR_UNIT_ID
