/*
 * Paints a sound-level chart: a three-sided frame, value grid lines with labels, time ticks, and
 * then the series clipped to the plot. The series is drawn as lines through the points when the
 * visible points fit in the plot's pixel columns. Otherwise each column becomes one vertical
 * stroke from its highest to its lowest level. Those strokes can be kept in a ChartColumnMemo and
 * redrawn unchanged. drawChart returns the geometry that drawChartCaption and chartSampleX then
 * take.
 */
#include "app/paint/ChartPainter.h"

#include "common/Trap.h"
#include "core/chart/ChartTicks.h"
#include "core/records/ColumnExtremes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Numbers and times read the same in every language, so the chart keeps its
// own family whatever the UI font is.
constexpr std::string_view chartFont = "Segoe UI";

constexpr double frameWidth = 1;
constexpr double gridWidth = 0.5;
// Grid lines use the frame colour at this alpha.
constexpr std::uint8_t gridAlpha = 0x5A;
constexpr double seriesWidth = 1.6;
constexpr double columnSeriesWidth = 1.0;
constexpr double pointSide = 3;
// The number of value ticks asked of the tick routine.
constexpr int valueTickCount = 5;
constexpr double timeLabelWidth = 96;
constexpr double timeLabelHeight = 16;
constexpr double timeTickLength = 3;
// The unit caption's box: 4 px right of the plot's left edge, 2 px below
// its top.
constexpr double captionLeft = 4;
constexpr double captionTop = 2;
constexpr double captionWidth = 52;
constexpr double captionHeight = 15;
// Far beyond any window or page, and small enough for the column arrays.
constexpr double largestPlotWidth = 1e6;

using Point = DrawTarget::Point;

// False for NaN and true for the infinities, since trunc returns those unchanged.
bool isWholeNumber(double value) { return std::trunc(value) == value; }

// Prints with `decimals` digits after the point, for example 42.5 with 1 gives "42.5". The output
// is cut at 63 characters.
std::string valueLabel(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The visible seconds of the geometry: its first second and its length.
struct TimeSpan {
    double t0;
    double span;
};

// The length is last − first, so a single visible second gives a span of 0.
TimeSpan visibleSpan(const ChartGeometry& geometry) {
    const auto [first, last] = geometry.visibleSeconds();
    return {first, last - first};
}

// Maps time linearly onto the plot. With t0 = 10, span = 20, plotX = 50 and plotW = 400, second 15
// lands at 50 + 5 × 400 / 20 = 150. A zero span puts every point at the left edge.
double sampleX(double seconds, const TimeSpan& time, double plotX, double plotW) {
    return time.span > 0 ? plotX + (seconds - time.t0) * plotW / time.span : plotX;
}

void drawValueAxis(DrawTarget& canvas, double x, double y, double w, double h, const ValueRange& range,
                   const ChartGeometry& geometry, const ChartStyle& style) {
    const Color grid = style.frame.withAlpha(gridAlpha);
    const ChartTicks::ValueTicks ticks = ChartTicks::valueTicks(range.lo, range.hi, valueTickCount);
    for (double value : ticks.values) {
        const std::optional<double> ty = geometry.yForValue(value, ChartAxis::left);
        // Lines within 1 px of the bottom are skipped, because the frame's bottom line is already
        // there.
        if (ty && *ty < y + h - 1) canvas.drawLine(x, *ty, x + w, *ty, grid, gridWidth);
    }
    // 40, 60, 80 read as such even though the tick routine asks for a decimal.
    const bool whole = std::all_of(ticks.values.begin(), ticks.values.end(), isWholeNumber);
    // Ticks 40, 60 and 80 with a tick precision of 1 print as "40", not "40.0". A single
    // fractional tick keeps the routine's decimals for every label.
    const int decimals = whole ? 0 : ticks.decimals;
    for (double value : ticks.values) {
        const std::optional<double> ty = geometry.yForValue(value, ChartAxis::left);
        if (!ty) continue;
        // The label box is 44 px wide and ends 4 px left of the plot, right-aligned. The tick mark
        // then runs the last 3 px up to the plot.
        canvas.drawText(valueLabel(value, decimals), {x - 48, *ty - 8, 44, 16}, style.labelSize, style.label, false,
                        HAlign::far, HAlign::center, chartFont, true);
        canvas.drawLine(x - 3, *ty, x, *ty, style.frame, frameWidth);
    }
}

void drawTimeAxis(DrawTarget& canvas, double x, double y, double w, double h, double startDate,
                  const ChartGeometry& geometry, const SoundChartModel& model, const ChartStyle& style) {
    const auto [from, to] = geometry.visibleSeconds();
    const std::vector<ChartTick> ticks = ChartTicks::timeTicks(w, from, to, startDate, model.timeZone);
    const double top = y + h + timeTickLength;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // Each tick's fraction of the plot width gives its x. The label box hangs timeTickLength
        // below the plot's bottom.
        const double xt = x + w * ticks[i].fraction;
        // The outer labels stay inside the plot's width; a lone tick counts as the first.
        Rect box{xt - timeLabelWidth / 2, top, timeLabelWidth, timeLabelHeight};
        HAlign align = HAlign::center;
        // The first label starts at its tick and the last ends at it, so neither overhangs the
        // plot. Labels between them are centred on a 96 px box.
        if (i == 0) {
            box.x = xt;
            align = HAlign::near;
        } else if (i + 1 == ticks.size()) {
            box.x = xt - timeLabelWidth;
            align = HAlign::far;
        }
        canvas.drawText(ticks[i].label, box, style.labelSize, style.label, false, align, HAlign::center, chartFont,
                        true);
        canvas.drawLine(xt, y + h, xt, top, style.frame, frameWidth);
    }
}

// The column-mode series as flushSeriesRun draws it, run by run.
void drawColumnSeries(DrawTarget& canvas, const ChartColumnMemo::Series& series, Color seriesColour) {
    // Antialiasing is turned off for the strokes and back on afterwards, so the canvas is left
    // antialiased whatever it was before.
    canvas.setAntialias(false);
    std::vector<Point> run;
    run.reserve(series.points.size());
    std::size_t from = 0;
    // runEnds split points into consecutive runs. Each run starts where the previous one ended.
    for (const std::size_t to : series.runEnds) {
        run.assign(series.points.begin() + static_cast<std::ptrdiff_t>(from),
                   series.points.begin() + static_cast<std::ptrdiff_t>(to));
        flushSeriesRun(canvas, run, seriesColour, true);
        from = to;
    }
    canvas.setAntialias(true);
}

// The visible points as lines broken at gaps, a lone point as a square.
template <class YOf>
void drawPointSeries(DrawTarget& canvas, const Rect& plot, const SoundChartView& view, std::size_t first,
                     std::size_t end, const TimeSpan& time, const YOf& yOf, Color seriesColour) {
    std::vector<Point> run;
    run.reserve(end - first);
    const std::optional<double> gap = view.model().gapThreshold();
    for (std::size_t i = first; i < end; ++i) {
        // A missing or non-finite level ends the current run.
        const std::optional<double>& level = view.levelAt(i);
        if (!level || !std::isfinite(*level)) {
            flushSeriesRun(canvas, run, seriesColour, false);
            continue;
        }
        const double t = view.secondsAt(i);
        // A time step wider than the model's gap threshold ends the run before the new point joins
        // it. Without a threshold, only missing levels break the line.
        if (gap && i > first && t - view.secondsAt(i - 1) > *gap) flushSeriesRun(canvas, run, seriesColour, false);
        run.push_back({sampleX(t, time, plot.x, plot.w), yOf(*level)});
    }
    flushSeriesRun(canvas, run, seriesColour, false);
}

}  // namespace

// Traps on a non-finite width or one of 1e6 or more. Widths below 2, negatives included, give 2
// columns. Others are truncated, so 300.7 gives 300.
std::size_t chartPixelColumns(double plotWidth) {
    ZVR_REQUIRE(std::isfinite(plotWidth) && plotWidth < largestPlotWidth,
                "chart painter: the plot width must be a finite pixel count");
    return plotWidth < 2 ? 2 : static_cast<std::size_t>(plotWidth);
}

ChartGeometry drawChart(DrawTarget& canvas, double x, double y, double w, double h, const SoundChartView& view,
                        const ChartStyle& style, ChartColumnMemo* memo) {
    // Called only for its check; the result is not used.
    chartPixelColumns(w);  // a width that is no pixel count traps before anything is drawn
    const SoundChartModel& model = view.model();
    const ChartGeometry geometry = view.geometry(x, y, w, h);

    // Left, bottom and right sides only; the top is left open.
    canvas.drawLine(x, y, x, y + h, style.frame, frameWidth);
    canvas.drawLine(x, y + h, x + w, y + h, style.frame, frameWidth);
    canvas.drawLine(x + w, y, x + w, y + h, style.frame, frameWidth);

    // With nothing to plot, four faint lines at fifths of the height stand in for the grid, and no
    // axis or series is drawn.
    if (!view.canPlot()) {
        const Color grid = style.frame.withAlpha(gridAlpha);
        for (int k = 1; k <= 4; ++k) {
            const double gy = y + h * k / 5;
            canvas.drawLine(x, gy, x + w, gy, grid, gridWidth);
        }
        return geometry;
    }

    if (geometry.left) drawValueAxis(canvas, x, y, w, h, *geometry.left, geometry, style);
    if (model.start) drawTimeAxis(canvas, x, y, w, h, *model.start, geometry, model, style);

    // The clip reaches 1 px beyond each side, so strokes lying on the plot's edges are not cut in
    // half.
    canvas.withClip({x - 1, y - 1, w + 2, h + 2},
                    [&] { drawChartSeries(canvas, {x, y, w, h}, view, geometry, style.series, memo); });
    return geometry;
}

void drawChartCaption(DrawTarget& canvas, const SoundChartView& view, const ChartGeometry& geometry,
                      const ChartStyle& style) {
    // No caption is drawn without a plot or without a value axis.
    if (!view.canPlot() || !geometry.left) return;
    const ChartPlot& plot = geometry.plot;
    const std::string& unit = view.model().unit;
    const Rect caption{plot.x + captionLeft, plot.y + captionTop, captionWidth, captionHeight};
    // As wide as the text's measure, which holds its glyphs and the drawer's
    // padding, so it hides no more of the plot than the text needs.
    const double backing = std::min(canvas.measureText(unit, style.labelSize, true, chartFont), captionWidth);
    canvas.fillRect({caption.x, caption.y, backing, caption.h}, style.surface);
    canvas.drawText(unit, caption, style.labelSize, style.label, true, HAlign::near, HAlign::center, chartFont, true);
}

// Draws only the visible index range. It falls back to the point series or to column strokes by
// count, and to the memo when the column key matches.
void drawChartSeries(DrawTarget& canvas, const Rect& plot, const SoundChartView& view,
                     const ChartGeometry& geometry, Color seriesColour, ChartColumnMemo* memo) {
    const std::size_t n = view.count();
    const auto [first, last] = view.visibleRange();
    if (first >= n) return;
    // end is one past the last visible index, clamped to n. For n = 100, first = 90 and last =
    // 120, min(31, 10) = 10 gives end = 100.
    const std::size_t end = first + std::min(last - first + 1, n - first);
    const std::size_t columns = chartPixelColumns(plot.w);
    const TimeSpan time = visibleSpan(geometry);
    const double middle = plot.y + plot.h / 2;
    // A level that has no y on the axis is placed at the plot's vertical middle.
    auto yOf = [&](double level) { return geometry.yForValue(level, ChartAxis::left).value_or(middle); };

    // When the visible points fit in the columns, they are drawn one by one, and the memo is
    // neither read nor updated.
    if (end - first <= columns) {
        drawPointSeries(canvas, plot, view, first, end, time, yOf, seriesColour);
        return;
    }

    const ChartPoints& points = view.points();
    const std::optional<ValueRange>& axis = geometry.left;
    // Every input that shapes the strokes goes into the key. A NaN in any field makes the key
    // never match, as Key's comment says.
    const ChartColumnMemo::Key key{points.address(),
                                   view.hasOffsets() ? points.address() : nullptr,
                                   n,
                                   first,
                                   end,
                                   columns,
                                   time.t0,
                                   time.span,
                                   view.model().intervalSec,
                                   plot.x,
                                   plot.y,
                                   plot.w,
                                   plot.h,
                                   axis.has_value(),
                                   axis ? axis->lo : 0,
                                   axis ? axis->hi : 0};
    // On a hit, the kept strokes are redrawn without reading any level.
    if (const ChartColumnMemo::Series* kept = memo ? memo->find(key) : nullptr) {
        drawColumnSeries(canvas, *kept, seriesColour);
        return;
    }

    // The memo's extremes serve as a starting point only when they were found for the same levels
    // and for no more points than there are now.
    ColumnExtremes extremes = ColumnExtremes::of(view, first, end, ColumnExtremes::Columns(time.t0, time.span, columns),
                                                 memo ? memo->extremesOf(points.address(), n) : nullptr);
    // One vertical stroke per column, joined; an empty column ends a run.
    ChartColumnMemo::Series series;
    series.points.reserve(2 * columns);
    for (std::size_t c = 0; c < columns; ++c) {
        const double highest = extremes.highest[c], lowest = extremes.lowest[c];
        // A column whose highest level is below its lowest is empty. It ends the run, so the line
        // breaks there.
        if (highest < lowest) {
            series.endRun();
            continue;
        }
        // The stroke stands at the column's centre. With plot.x = 0, w = 300 and 300 columns,
        // column 0 sits at x = 0.5.
        const double cx = plot.x + (static_cast<double>(c) + 0.5) * plot.w / static_cast<double>(columns);
        series.points.push_back({cx, yOf(highest)});
        // A flat column adds a single vertex.
        if (lowest != highest) series.points.push_back({cx, yOf(lowest)});
    }
    series.endRun();
    drawColumnSeries(canvas, series, seriesColour);
    // The series and extremes are moved into the memo only after drawing, since the draw still
    // reads them.
    if (memo) memo->keep(key, std::move(series), std::move(extremes));
}

// Two or more points become a polyline, 1.0 wide in column mode and 1.6 otherwise. A lone point
// becomes a centred 3 px square. The run is cleared in every case, so callers reuse the same
// vector.
void flushSeriesRun(DrawTarget& canvas, std::vector<Point>& run, Color seriesColour, bool columnMode) {
    if (run.size() >= 2) {
        canvas.polyline(run, seriesColour, columnMode ? columnSeriesWidth : seriesWidth, DashStyle::solid);
    } else if (run.size() == 1) {
        const Point& p = run.front();
        canvas.fillRect({p.x - pointSide / 2, p.y - pointSide / 2, pointSide, pointSide}, seriesColour);
    }
    run.clear();
}

std::optional<double> chartSampleX(std::ptrdiff_t index, const SoundChartView& view,
                                   const ChartGeometry& geometry) {
    // Indices outside the view give no position.
    if (index < 0 || static_cast<std::size_t>(index) >= view.count()) return std::nullopt;
    const ChartPlot& plot = geometry.plot;
    const double x = sampleX(view.secondsAt(static_cast<std::size_t>(index)), visibleSpan(geometry), plot.x, plot.w);
    // Written as a negation so that a NaN x, which fails both comparisons, also gives no position.
    // Points more than half a pixel outside the plot give none either.
    if (!(x >= plot.x - 0.5 && x <= plot.maxX() + 0.5)) return std::nullopt;
    return x;
}
