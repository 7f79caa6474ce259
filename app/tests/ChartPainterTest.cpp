/*
 * Unit tests for the chart painter, drawn into RecordedCalls, which keeps every draw call so a
 * test can read back the lines, texts, polylines, filled rects, clips and anti-alias switches in
 * order. The helpers build OwnedChart models on a fixed 0...100 dB axis inside a 600 × 200 px
 * plot, so each level has a known pixel row. Drawn draws a chart and then its caption, as callers
 * do, and keeps the geometry that drawChart returns, because the caption needs it. Drawn then
 * picks out the series or lines of one colour for the checks. The tests cover the frame and grid,
 * value and time labels, the caption, gaps, column mode, flushSeriesRun, chartSampleX and
 * chartPixelColumns.
 */
#include "app/paint/ChartPainter.h"
#include "app/tests/RecordedCalls.h"
#include "core/records/OwnedChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

using Call = RecordedCalls::Call;
using Line = Picture::Line;
using Text = Picture::Text;
using Polyline = Picture::Polyline;
using FillRect = Picture::FillRect;
using Point = DrawTarget::Point;

// The plot spans x 60...660 and y 20...220, so the 0...100 dB axis gives 2 px per dB.
constexpr Rect plot{60, 20, 600, 200};
// The series filter in Drawn compares colours against this style, so every chart here must be
// drawn with it.
const ChartStyle style = ChartStyle::standard();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Evenly spaced levels on a fixed 0...100 dB axis, so that y = 220 − 2 × level.
OwnedChart evenModel(std::vector<std::optional<double>> values, double interval = 1) {
    OwnedChart model;
    for (const auto& value : values) model.records.emplace_back(0, value);
    model.frame.intervalSec = interval;
    model.frame.timeZone = TimeZone::gmt();
    model.frame.valueOverride = ValueRange{0, 100};
    return model;
}

OwnedChart constantModel(std::size_t count, double level = 50) {
    return evenModel(std::vector<std::optional<double>>(count, level));
}

// Valid only for the default plot and a 0...100 override: level 50 gives 220 − 100 = 120, and
// level 90 gives 40.
double yOf(double level) { return plot.maxY() - 2 * level; }

struct Drawn {
    RecordedCalls canvas;
    // A placeholder that the constructor overwrites with drawChart's result.
    ChartGeometry geometry{{}, 0, TimeWindow::full, std::nullopt, std::nullopt};

    // As every caller draws a chart: the chart, then its caption.
    explicit Drawn(const OwnedChart& model, const Rect& r = plot) {
        geometry = drawChart(canvas, r.x, r.y, r.w, r.h, model.view(), style);
        drawChartCaption(canvas, model.view(), geometry, style);
    }

    // The series' calls: polylines and single-point squares, in order.
    std::vector<Call> series() const {
        // Fill rects in other colours, such as the caption's surface-coloured backing, are left
        // out, so out holds only lines and lone-point squares.
        std::vector<Call> out;
        for (const Call& call : canvas.calls())
            if ((call.is<Polyline>() && call.as<Polyline>().color == style.series) ||
                (call.is<FillRect>() && call.as<FillRect>().color == style.series))
                out.push_back(call);
        return out;
    }
    std::vector<Line> linesOf(Color colour) const {
        std::vector<Line> out;
        for (const Line& line : canvas.callsOf<Line>())
            if (line.color == colour) out.push_back(line);
        return out;
    }
};

// Sizes must match, and each coordinate may differ by at most 1e-9, which absorbs rounding in the
// painter's scaling.
bool samePoints(const std::vector<Point>& actual, const std::vector<Point>& expected) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (std::abs(actual[i].x - expected[i].x) > 1e-9 || std::abs(actual[i].y - expected[i].y) > 1e-9) return false;
    return true;
}

// A 3 × 3 square centred on the point, the marker the painter draws for a point with no neighbour
// to join.
Rect square(double x, double y) { return {x - 1.5, y - 1.5, 3, 3}; }

TEST(ChartStyle, StandardStyleIsTheOneEveryChartIsDrawnWith) {
    const ChartStyle standard = ChartStyle::standard();
    EXPECT_EQ(standard.frame, Color(0xFFD0D2D6u));
    EXPECT_EQ(standard.text, Color(0xFF202020u));
    EXPECT_EQ(standard.label, Color(0xFF666A70u));
    EXPECT_EQ(standard.series, Palette{}.accent);
    EXPECT_EQ(standard.alarm, Color(0xFFC81E1Eu));
    EXPECT_EQ(standard.surface, Color::white);
    EXPECT_EQ(standard.labelSize, 11);
}

TEST(ChartPainter, ModelBelowTwoPointsGetsFrameAndFaintGridOnly) {
    for (std::size_t count : {0u, 1u}) {
        // Zero and one point both count as too few to draw. A start time is set, so the lack of
        // time labels is not due to an undated model.
        SCOPED_TRACE(count);
        OwnedChart model = constantModel(count);
        model.frame.start = 1.7e9;
        Drawn drawn(model);

        EXPECT_EQ(drawn.geometry, model.view().geometry(plot.x, plot.y, plot.w, plot.h));
        // No texts at all: no value labels, no time labels and no caption, even though
        // drawChartCaption ran.
        EXPECT_TRUE(drawn.canvas.texts().empty());
        EXPECT_TRUE(drawn.series().empty());
        EXPECT_TRUE(drawn.canvas.callsOf<Picture::PushClip>().empty());

        const std::vector<Line> frame = drawn.linesOf(style.frame);
        ASSERT_EQ(frame.size(), 3u);
        EXPECT_EQ(frame[0].from, (Point{60, 20}));  // left
        EXPECT_EQ(frame[0].to, (Point{60, 220}));
        EXPECT_EQ(frame[1].from, (Point{60, 220}));  // bottom
        EXPECT_EQ(frame[1].to, (Point{660, 220}));
        EXPECT_EQ(frame[2].from, (Point{660, 20}));  // right; no top edge
        EXPECT_EQ(frame[2].to, (Point{660, 220}));

        // Grid lines are the frame colour at alpha 0x5A. With 200 px split into five steps of 40
        // px, the four lines sit at y 60, 100, 140 and 180, each 0.5 px wide.
        const std::vector<Line> grid = drawn.linesOf(style.frame.withAlpha(0x5A));
        ASSERT_EQ(grid.size(), 4u);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(grid[k - 1].from, (Point{60, 20 + 40.0 * k}));
            EXPECT_EQ(grid[k - 1].to, (Point{660, 20 + 40.0 * k}));
            EXPECT_EQ(grid[k - 1].width, 0.5);
        }
    }
}

struct LabelCase {
    ValueRange range;
    std::vector<std::string> labels;  // top to bottom
};

TEST(ChartPainter, ValueLabelsDropDecimalsOnlyWhenEveryTickIsWhole) {
    // Each range picks its own step. 30...130 uses 20 dB steps, so 130 gets no label. 40...42.5
    // uses 0.5, so 42.0 keeps its decimal. 40...40.1 uses 0.02, which needs two decimals.
    const LabelCase cases[] = {
        {{30, 130}, {"120", "100", "80", "60", "40"}},
        {{40, 140}, {"140", "120", "100", "80", "60", "40"}},
        {{40, 42.5}, {"42.5", "42.0", "41.5", "41.0", "40.5", "40.0"}},
        {{40, 40.1}, {"40.10", "40.08", "40.06", "40.04", "40.02", "40.00"}},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.labels.front());
        OwnedChart model = constantModel(10);
        model.frame.valueOverride = c.range;
        model.frame.unit = "dBC";
        Drawn drawn(model);

        std::vector<std::string> labels;
        for (const Text& text : drawn.canvas.callsOf<Text>()) {
            // The bold text is the unit caption, checked separately below.
            if (text.bold) continue;
            labels.push_back(text.text);
            // Each label is read back as a number and mapped through the geometry. Its 16 px box
            // must centre on that tick, 8 px above and below. It sits 44 px wide and
            // right-aligned, ending 4 px left of the frame.
            const double ty = *drawn.geometry.yForValue(std::stod(text.text), ChartAxis::left);
            EXPECT_NEAR(text.rect.y, ty - 8, 1e-9);
            EXPECT_EQ(text.rect.x, plot.x - 48);
            EXPECT_EQ(text.rect.w, 44);
            EXPECT_EQ(text.hAlign, HAlign::far);
            EXPECT_EQ(text.vAlign, HAlign::center);
            EXPECT_EQ(text.color, style.label);
            EXPECT_EQ(text.size, 11);
            EXPECT_EQ(text.fontFamily, "Segoe UI");
        }
        EXPECT_EQ(labels, c.labels);

        const std::vector<Text> texts = drawn.canvas.callsOf<Text>();
        ASSERT_FALSE(texts.empty());
        // The caption is the last text drawn, 4 px right of and 2 px below the plot's top-left
        // corner.
        const Text& unit = texts.back();
        EXPECT_EQ(unit.text, "dBC");
        EXPECT_TRUE(unit.bold);
        EXPECT_EQ(unit.rect, (Rect{64, 22, 52, 15}));
        EXPECT_EQ(unit.hAlign, HAlign::near);
    }
}

// A loud stretch runs through the plot's top-left corner: the caption is
// drawn after the series, on a backing of the surface colour that starts
// where its box does and is as wide as its measure.
TEST(ChartPainter, TheUnitCaptionIsDrawnLastOnABackingOfTheSurface) {
    // Levels of 100 and 95 put the line across the top-left corner, where the caption box sits.
    OwnedChart model = evenModel({100, 95, 100, 20, 40});
    model.frame.unit = "dBA";
    Drawn drawn(model);
    const std::vector<Call> calls = drawn.canvas.calls();
    ASSERT_GE(calls.size(), 2u);
    ASSERT_TRUE(calls.back().is<Text>());
    const Text& caption = calls.back().as<Text>();
    EXPECT_EQ(caption.text, "dBA");
    EXPECT_EQ(caption.rect, (Rect{64, 22, 52, 15}));
    // Right before the caption comes its backing. It has the same origin and 15 px height as the
    // caption box, and its width comes from the bold 11 px Segoe UI measure rather than the box's
    // 52 px.
    const Call& before = calls[calls.size() - 2];
    ASSERT_TRUE(before.is<FillRect>());
    EXPECT_EQ(before.as<FillRect>().color, style.surface);
    EXPECT_EQ(before.as<FillRect>().rect,
              (Rect{64, 22, drawn.canvas.measureText("dBA", 11, true, "Segoe UI"), 15}));

    // The chart alone leaves the caption to its caller.
    RecordedCalls alone;
    // The chart drawn without drawChartCaption must contain no unit text.
    drawChart(alone, plot.x, plot.y, plot.w, plot.h, model.view(), style);
    for (const Text& text : alone.callsOf<Text>()) EXPECT_NE(text.text, "dBA");
}

TEST(ChartPainter, BottomTickIsLabelledButGetsNoGridLine) {
    OwnedChart model = constantModel(10);
    // Ticks run 140, 120, 100, 80, 60, 40 at y 20...220, 40 px apart. The 40 dB tick falls on the
    // bottom frame line.
    model.frame.valueOverride = ValueRange{40, 140};
    Drawn drawn(model);

    std::vector<double> gridYs;
    for (const Line& line : drawn.linesOf(style.frame.withAlpha(0x5A))) gridYs.push_back(line.from.y);
    EXPECT_EQ(gridYs, (std::vector<double>{20, 60, 100, 140, 180}));  // 140 ... 60 dB; 40 dB lies on the frame

    std::vector<double> tickYs;
    for (const Line& line : drawn.linesOf(style.frame))
        if (line.from.x == plot.x - 3 && line.to.x - line.from.x == 3) tickYs.push_back(line.from.y);
    EXPECT_EQ(tickYs, (std::vector<double>{20, 60, 100, 140, 180, 220}));
}

TEST(ChartPainter, TimeLabelsKeepTheOuterBoxesInsideThePlot) {
    // 61 points 1 s apart fill 600 px at 10 px per second.
    OwnedChart model = constantModel(61);
    {
        SCOPED_TRACE("without a start");
        const Drawn undated(model);
        // With no start, nothing may reach below the plot: no time label and no time mark.
        for (const Text& text : undated.canvas.callsOf<Text>()) EXPECT_LT(text.rect.y, plot.maxY());
        for (const Line& line : undated.linesOf(style.frame)) EXPECT_LE(line.to.y, plot.maxY());
    }

    model.frame.start = 1700000000;  // 2023-11-14 22:13:20 GMT
    Drawn drawn(model);
    std::vector<Text> labels;
    for (const Text& text : drawn.canvas.callsOf<Text>())
        if (text.rect.y == plot.maxY() + 3) labels.push_back(text);
    ASSERT_EQ(labels.size(), 6u);  // one per about 120 px, both ends included
    EXPECT_EQ(labels[0].text, "22:13:20");
    EXPECT_EQ(labels[5].text, "22:14:20");

    // The first box starts at the left edge and is aligned near, and the last ends at the right
    // edge and is aligned far, so neither hangs past the plot. The four inner labels are centred
    // every 120 px, which is 12 s.
    EXPECT_EQ(labels[0].rect, (Rect{60, 223, 96, 16}));
    EXPECT_EQ(labels[0].hAlign, HAlign::near);
    EXPECT_EQ(labels[5].rect, (Rect{660 - 96, 223, 96, 16}));
    EXPECT_EQ(labels[5].hAlign, HAlign::far);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(labels[i].rect.midX(), 60 + 120.0 * i, 1e-9);
        EXPECT_EQ(labels[i].hAlign, HAlign::center);
    }

    std::vector<double> markXs;
    for (const Line& line : drawn.linesOf(style.frame))
        if (line.from.y == plot.maxY() && line.to.y - line.from.y == 3) markXs.push_back(line.from.x);
    ASSERT_EQ(markXs.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(markXs[i], 60 + 120.0 * i, 1e-9);
}

TEST(ChartPainter, GapsBreakTheLineAndALonePointIsASquare) {
    // x = 60 + 100 i
    Drawn drawn(evenModel({50, 60, std::nullopt, 70, std::nullopt, 80, 90}));
    // Points 0 and 1 form a line, point 3 is alone between two gaps and becomes a square at x 360,
    // and points 5 and 6 form the last line.
    const std::vector<Call> series = drawn.series();
    ASSERT_EQ(series.size(), 3u);
    ASSERT_TRUE(series[0].is<Polyline>());
    EXPECT_TRUE(samePoints(series[0].as<Polyline>().points, {{60, yOf(50)}, {160, yOf(60)}}));
    EXPECT_EQ(series[0].as<Polyline>().width, 1.6);
    ASSERT_TRUE(series[1].is<FillRect>());
    EXPECT_EQ(series[1].as<FillRect>().rect, square(360, yOf(70)));
    ASSERT_TRUE(series[2].is<Polyline>());
    EXPECT_TRUE(samePoints(series[2].as<Polyline>().points, {{560, yOf(80)}, {660, yOf(90)}}));

    // Inside the plot grown by 1 px, drawn with anti-aliasing as it was.
    const std::vector<Picture::PushClip> clips = drawn.canvas.callsOf<Picture::PushClip>();
    ASSERT_EQ(clips.size(), 1u);
    // The clip is the plot grown by 1 px on each side. All series calls fall inside it, and normal
    // mode never switches anti-aliasing.
    EXPECT_EQ(clips[0].rect, (Rect{59, 19, 602, 202}));
    for (const Call& call : series) EXPECT_EQ(call.clipDepth, 1);
    EXPECT_TRUE(drawn.canvas.callsOf<Picture::SetAntialias>().empty());
}

TEST(ChartPainter, NonFiniteLevelsAreGapsInBothModes) {
    // 7 points draw in normal mode and 5000 points in column mode, since 5000 is more than the 600
    // columns. Infinities and NaN must become gaps, with every emitted coordinate finite and
    // something still drawn.
    for (std::size_t count : {7u, 5000u}) {
        SCOPED_TRACE(count);
        OwnedChart model = constantModel(count);
        model.records[1].value = inf;
        model.records[3].value = nan;
        model.records[count - 2].value = -inf;
        Drawn drawn(model);
        std::size_t vertices = 0;
        for (const Call& call : drawn.series()) {
            if (call.is<Polyline>()) {
                for (const Point& p : call.as<Polyline>().points)
                    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
                vertices += call.as<Polyline>().points.size();
            } else {
                const Rect& square = call.as<FillRect>().rect;
                EXPECT_TRUE(std::isfinite(square.x) && std::isfinite(square.y));
                ++vertices;
            }
        }
        EXPECT_GT(vertices, 0u);
    }
}

struct OffsetsCase {
    std::vector<double> offsets;
    std::size_t lines;
};

TEST(ChartPainter, StoredOffsetsMoreThanOneAndAHalfIntervalsApartAreNotJoined) {
    const OffsetsCase cases[] = {
        {{0, 1, 2, 3.5, 4.5}, 1},  // 1.5 intervals is still one line
        {{0, 1, 2, 3.6, 4.6}, 2},
        {{0, 1, 3, 4, 6, 7}, 3},
    };
    for (const OffsetsCase& c : cases) {
        SCOPED_TRACE(c.offsets.size());
        OwnedChart model = constantModel(c.offsets.size());
        model.frame.timed = true;
        for (std::size_t i = 0; i < c.offsets.size(); ++i) model.records[i].time = c.offsets[i];
        const std::vector<Call> series = Drawn(model).series();
        EXPECT_EQ(series.size(), c.lines);
        for (const Call& call : series) EXPECT_TRUE(call.is<Polyline>());
    }

    // Evenly spaced models are never split by time.
    OwnedChart even = constantModel(5);
    // Without the timed flag, stored offsets are not read, so the line stays whole whatever the
    // interval.
    even.frame.intervalSec = 10;
    EXPECT_EQ(Drawn(even).series().size(), 1u);
}

TEST(ChartPainter, ColumnModeKeepsEachColumnsExtremesAndBreaksAtEmptyColumns) {
    // 9 points over 8 s in a 4 px plot: columns {0, 1}, {2, 3}, {4, 5}, {6, 7, 8}.
    const Rect narrow{10, 20, 4, 200};
    // At 0.5 px per second, points fall into four 1 px columns centred at 10.5...13.5. Each column
    // gives its extremes, here the higher level first. Column 1 holds two equal levels, so it
    // gives one vertex. Column 2 holds only gaps, so it breaks the line.
    Drawn drawn(evenModel({10, 20, 30, 30, std::nullopt, std::nullopt, 50, 90, 70}), narrow);
    const std::vector<Call> series = drawn.series();
    ASSERT_EQ(series.size(), 2u);
    EXPECT_TRUE(samePoints(series[0].as<Polyline>().points, {{10.5, yOf(20)}, {10.5, yOf(10)}, {11.5, yOf(30)}}));
    EXPECT_TRUE(samePoints(series[1].as<Polyline>().points, {{13.5, yOf(90)}, {13.5, yOf(50)}}));
    for (const Call& call : series) EXPECT_EQ(call.as<Polyline>().width, 1.0);

    // Column mode turns anti-aliasing off for the series and back on afterwards.
    const std::vector<Picture::SetAntialias> antialias = drawn.canvas.callsOf<Picture::SetAntialias>();
    ASSERT_EQ(antialias.size(), 2u);
    EXPECT_FALSE(antialias[0].on);
    EXPECT_TRUE(antialias[1].on);
}

// One point more than columns puts the points on the column boundaries: none
// may fall short of its column and leave a hole in the line.
TEST(ChartPainter, ColumnModeStartsWhenPointsOutnumberPixelColumnsAndKeepsTheLineWhole) {
    // chartPixelColumns rounds 600.7 down to 600. At 600 points the chart stays in normal mode
    // with a 1.6 px line. At 601 it switches to column mode with a 1.0 px line, and every column
    // still gets a point, so there is one polyline.
    const Rect wide{60, 20, 600.7, 200};  // 600 pixel columns
    for (std::size_t count : {600u, 601u}) {
        SCOPED_TRACE(count);
        OwnedChart model = constantModel(count);
        for (std::size_t i = 0; i < count; ++i) model.records[i].value = 40.0 + static_cast<double>(i % 7);
        const std::vector<Call> series = Drawn(model, wide).series();
        ASSERT_EQ(series.size(), 1u);
        EXPECT_EQ(series[0].as<Polyline>().width, count > 600 ? 1.0 : 1.6);
    }
}

TEST(ChartPainter, TenThousandPointsBecomeAtMostTwoVerticesPerColumnCoveringEveryPoint) {
    const std::size_t count = 10000;
    OwnedChart model = constantModel(count);
    for (std::size_t i = 0; i < count; ++i) model.records[i].value = 30.0 + static_cast<double>((i * 37) % 61);
    Drawn drawn(model);
    const std::vector<Call> series = drawn.series();
    ASSERT_EQ(series.size(), 1u);
    const std::vector<Point>& vertices = series[0].as<Polyline>().points;
    // At most two vertices for each of the 600 columns.
    EXPECT_LE(vertices.size(), 1200u);

    // Every point's level lies within the stroke of the column it falls in.
    const double columnWidth = plot.w / 600;
    std::vector<double> top(600, inf), bottom(600, -inf);
    for (const Point& p : vertices) {
        // Each vertex must sit on a column centre, so this value is a whole number. For example, x
        // 60.5 gives column 0.
        const double c = (p.x - plot.x) / columnWidth - 0.5;
        ASSERT_NEAR(c, std::round(c), 1e-6);
        const auto column = static_cast<std::size_t>(std::round(c));
        top[column] = std::min(top[column], p.y);
        bottom[column] = std::max(bottom[column], p.y);
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Point i sits at 60 + i × 600 / 9999, so the last point lands exactly on the right edge,
        // x 660.
        const double x = plot.x + static_cast<double>(i) * plot.w / static_cast<double>(count - 1);
        // Taking the floor puts the last point in column 600, which is past the end, so it is
        // clamped into column 599.
        const auto column = std::min<std::size_t>(599, static_cast<std::size_t>((x - plot.x) / columnWidth));
        const double y = yOf(*model.records[i].value);
        ASSERT_LE(top[column], y + 1e-9) << i;
        ASSERT_GE(bottom[column], y - 1e-9) << i;
    }

    const std::vector<Picture::SetAntialias> antialias = drawn.canvas.callsOf<Picture::SetAntialias>();
    ASSERT_EQ(antialias.size(), 2u);
    EXPECT_TRUE(antialias.back().on);
}

TEST(ChartPainter, FlatValueRangeDrawsTheSeriesAlongTheMiddle) {
    OwnedChart model = evenModel({40, 50, 60});
    // With an empty value range every level maps to the middle row, y 120, and no value labels are
    // drawn, so the only text left is the unit caption.
    model.frame.valueOverride = ValueRange{50, 50};
    Drawn drawn(model);
    const std::vector<Call> series = drawn.series();
    ASSERT_EQ(series.size(), 1u);
    for (const Point& p : series[0].as<Polyline>().points) EXPECT_EQ(p.y, plot.midY());
    for (const std::string& text : drawn.canvas.texts()) EXPECT_EQ(text, model.frame.unit);
}

TEST(ChartPainter, FlushDrawsARunOnceAndKeepsItsStorage) {
    RecordedCalls canvas;
    std::vector<Point> run;
    run.reserve(8);
    const Point* storage = run.data();
    // An empty run draws nothing.
    flushSeriesRun(canvas, run, style.series, false);
    EXPECT_TRUE(canvas.calls().empty());

    run = {{3, 4}};
    flushSeriesRun(canvas, run, style.series, true);
    // The shrink and reserve make the buffer's address the one taken next. After the flush, the
    // run must be empty but keep that storage.
    run.assign({{1, 2}, {5, 6}, {7, 8}});
    run.shrink_to_fit();
    run.reserve(8);
    storage = run.data();
    flushSeriesRun(canvas, run, style.series, true);
    EXPECT_TRUE(run.empty());
    EXPECT_EQ(run.data(), storage);

    const std::vector<Call> calls = canvas.calls();
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_TRUE(calls[0].is<FillRect>());
    // A one-point run becomes a square, and a longer run becomes a polyline. Passing true gives
    // the 1.0 px width seen in column mode.
    EXPECT_EQ(calls[0].as<FillRect>().rect, square(3, 4));
    ASSERT_TRUE(calls[1].is<Polyline>());
    EXPECT_EQ(calls[1].as<Polyline>().points.size(), 3u);
    EXPECT_EQ(calls[1].as<Polyline>().width, 1.0);
}

struct SampleXCase {
    TimeWindow window;
    std::ptrdiff_t index;
    std::optional<double> x;
};

TEST(ChartPainter, SampleXAllowsHalfAPixelOutsideThePlot) {
    // 11 points, 1 s apart, in a 100 px plot from x = 100. A window (lo, lo + 0.9)
    // shows 9 s at 100 / 9 px per second.
    const double pxPerSecond = 100.0 / 9;
    auto window = [&](double pixelsLeftOfPoint0) {
        const double lo = pixelsLeftOfPoint0 / pxPerSecond / 10;
        return TimeWindow{lo, lo + 0.9};
    };
    // Point 0 lies 0.4 px left of the plot, so its x is 99.6. At 0.6 px it is more than half a
    // pixel out and gets nothing. In the full window, 10 px per second put point 10 at x 200.
    // Indices outside 0...10 get nothing.
    const SampleXCase cases[] = {
        {window(0.4), 0, 99.6},
        {window(0.6), 0, std::nullopt},
        {window(0.4), 1, 99.6 + pxPerSecond},
        {window(0.4), 10, std::nullopt},  // past the window's end
        {TimeWindow::full, 10, 200},
        {TimeWindow::full, -1, std::nullopt},
        {TimeWindow::full, 11, std::nullopt},
    };
    for (const SampleXCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.lo << " " << c.index);
        OwnedChart model = constantModel(11);
        model.frame.window = c.window;
        const ChartGeometry geometry = model.view().geometry(100, 20, 100, 50);
        const std::optional<double> x = chartSampleX(c.index, model.view(), geometry);
        ASSERT_EQ(x.has_value(), c.x.has_value());
        if (x) {
            EXPECT_NEAR(*x, *c.x, 1e-9);
        }
    }

    // Right edge: the last point 0.4 px past the plot answers, 0.6 px does not.
    for (double past : {0.4, 0.6}) {
        OwnedChart model = constantModel(11);
        // Narrowing the window and the plot together keeps 10 px per second, which leaves the last
        // point exactly past px to the right of the plot.
        const double hi = 1 - past / 10.0 / 10;  // at 10 px per second
        model.frame.window = TimeWindow{0, hi};
        const ChartGeometry geometry = model.view().geometry(100, 20, 100.0 * hi, 50);
        EXPECT_EQ(chartSampleX(10, model.view(), geometry).has_value(), past < 0.5) << past;
    }

    // Without a visible span every sample sits on the left edge.
    OwnedChart single = constantModel(1);
    // A one-point model has no span to scale, so its x is the plot's left x.
    EXPECT_EQ(chartSampleX(0, single.view(), single.view().geometry(100, 20, 100, 50)), 100);
}

TEST(ChartPainter, PlotWidthMustBeAFinitePixelCount) {
    // Widths are rounded down, to at least 2 columns. A NaN or infinite width aborts with a
    // message that contains "finite pixel count".
    EXPECT_EQ(chartPixelColumns(0), 2u);
    EXPECT_EQ(chartPixelColumns(1.9), 2u);
    EXPECT_EQ(chartPixelColumns(600.99), 600u);
    RecordedCalls canvas;
    const OwnedChart model = constantModel(3);
    EXPECT_DEATH(drawChart(canvas, 0, 0, nan, 100, model.view(), style), "finite pixel count");
    EXPECT_DEATH(drawChart(canvas, 0, 0, inf, 100, model.view(), style), "finite pixel count");
}

}}  // namespace ZVR_UNIT_ID
