#include "app/paint/ChartPainter.h"

#include "common/Trap.h"
#include "core/chart/ChartTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Numbers and times read the same in every language, so the chart keeps its
// own family whatever the UI font is.
constexpr std::string_view chartFont = "Segoe UI";

constexpr double frameWidth = 1;
constexpr double gridWidth = 0.5;
constexpr std::uint8_t gridAlpha = 0x5A;
constexpr double seriesWidth = 1.6;
constexpr double columnSeriesWidth = 1.0;
constexpr double pointSide = 3;
constexpr int valueTickCount = 5;
constexpr double timeLabelWidth = 96;
constexpr double timeLabelHeight = 16;
constexpr double timeTickLength = 3;
// Far beyond any window or page, and small enough for the column arrays.
constexpr double largestPlotWidth = 1e6;
// Points exactly one column apart (one more point than columns) fall on the
// column boundaries, and rounding would drop some of them just below theirs,
// leaving a column empty and a gapless line broken. A millionth of a pixel is
// far below what rounding can add and far below what anyone can see.
constexpr double columnSlack = 1e-6;

using Point = DrawTarget::Point;

bool isWholeNumber(double value) { return std::trunc(value) == value; }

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

TimeSpan visibleSpan(const ChartGeometry& geometry) {
    const auto [first, last] = geometry.visibleSeconds();
    return {first, last - first};
}

double sampleX(double seconds, const TimeSpan& time, double plotX, double plotW) {
    return time.span > 0 ? plotX + (seconds - time.t0) * plotW / time.span : plotX;
}

void drawValueAxis(DrawTarget& canvas, double x, double y, double w, double h, const ValueRange& range,
                   const ChartGeometry& geometry, const SoundChartModel& model, const ChartStyle& style) {
    const Color grid = style.frame.withAlpha(gridAlpha);
    const ChartTicks::ValueTicks ticks = ChartTicks::valueTicks(range.lo, range.hi, valueTickCount);
    for (double value : ticks.values) {
        const std::optional<double> ty = geometry.yForValue(value, ChartAxis::left);
        if (ty && *ty < y + h - 1) canvas.drawLine(x, *ty, x + w, *ty, grid, gridWidth);
    }
    // 40, 60, 80 read as such even though the tick routine asks for a decimal.
    const bool whole = std::all_of(ticks.values.begin(), ticks.values.end(), isWholeNumber);
    const int decimals = whole ? 0 : ticks.decimals;
    for (double value : ticks.values) {
        const std::optional<double> ty = geometry.yForValue(value, ChartAxis::left);
        if (!ty) continue;
        canvas.drawText(valueLabel(value, decimals), {x - 48, *ty - 8, 44, 16}, style.labelSize, style.label, false,
                        HAlign::far, HAlign::center, chartFont, true);
        canvas.drawLine(x - 3, *ty, x, *ty, style.frame, frameWidth);
    }
    canvas.drawText(model.unit, {x + 4, y + 2, 52, 15}, style.labelSize, style.label, true, HAlign::near,
                    HAlign::center, chartFont, true);
}

void drawTimeAxis(DrawTarget& canvas, double x, double y, double w, double h, double startDate,
                  const ChartGeometry& geometry, const SoundChartModel& model, const ChartStyle& style) {
    const auto [from, to] = geometry.visibleSeconds();
    const std::vector<ChartTick> ticks = ChartTicks::timeTicks(w, from, to, startDate, model.timeZone);
    const double top = y + h + timeTickLength;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const double xt = x + w * ticks[i].fraction;
        // The outer labels stay inside the plot's width; a lone tick counts as the first.
        Rect box{xt - timeLabelWidth / 2, top, timeLabelWidth, timeLabelHeight};
        HAlign align = HAlign::center;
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

// The pixel column of each point. Positions never decrease, but the pass
// does not rely on it: every point finds its column.
template <class SecondsAt>
class ColumnOf {
public:
    ColumnOf(SecondsAt secondsAt, const TimeSpan& time, std::size_t columns)
        : secondsAt_(secondsAt),
          t0_(time.t0),
          // One multiplication a point instead of a division: it differs from
          // (t − t0) / span × columns only in the last bits, which the slack absorbs.
          scale_(static_cast<double>(columns) / std::max(time.span, 1e-9)),
          last_(static_cast<double>(columns - 1)),
          columns_(columns) {}

    std::size_t operator()(std::size_t i) const {
        const double f = (secondsAt_(i) - t0_) * scale_ + columnSlack;
        // Written so that a NaN lands in column 0 rather than in a cast.
        return !(f >= 1) ? 0 : f >= last_ ? columns_ - 1 : static_cast<std::size_t>(f);
    }

private:
    SecondsAt secondsAt_;
    double t0_, scale_, last_;
    std::size_t columns_;
};

// One pass over the visible points into per-column extremes.
template <class Column>
void collectColumns(const ChartPoints& points, std::size_t first, std::size_t end, const Column& columnOf,
                    double* lowest, double* highest) {
    for (std::size_t i = first; i < end; ++i) {
        const std::optional<double>& level = points.level(i);
        if (!level || !std::isfinite(*level)) continue;
        const std::size_t c = columnOf(i);
        const double v = *level;
        if (v < lowest[c]) lowest[c] = v;
        if (v > highest[c]) highest[c] = v;
    }
}

// The first index of from ..< end whose column lies past `column`, or end;
// the columns of from ..< end must never decrease. Searched outwards from
// `from` and then halved, so a column of k points costs about 2 log k reads.
template <class Column>
std::size_t columnEnd(const Column& columnOf, std::size_t from, std::size_t end, std::size_t column) {
    std::size_t lo = from, hi = from, step = 1;
    while (hi < end && columnOf(hi) <= column) {
        lo = hi + 1;
        hi = from + step;
        step *= 2;
    }
    hi = std::min(hi, end);
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (columnOf(mid) <= column) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

// columnEnd, searched first among the coarse points (every coarseStride-th
// point, whose columns `coarseOf` gives by the same formula from the same
// positions) and then among the at most coarseStride points of the whole
// record that remain: a small array that stays in the cache, instead of a
// chain of reads across the whole record.
template <class Column, class CoarseColumn>
std::size_t coarseColumnEnd(const Column& columnOf, const CoarseColumn& coarseOf, std::size_t coarseCount,
                            std::size_t from, std::size_t end, std::size_t column) {
    constexpr std::size_t stride = LevelPyramid::coarseStride;
    // The coarse points within from ..< end.
    const std::size_t coarseFirst = (from + stride - 1) / stride;
    const std::size_t coarseEnd = std::min(coarseCount, (end + stride - 1) / stride);
    if (coarseFirst >= coarseEnd) return columnEnd(columnOf, from, end, column);
    const std::size_t k = columnEnd(coarseOf, coarseFirst, coarseEnd, column);
    // Point (k − 1) × stride lies at or before the column's end, k × stride past it.
    const std::size_t lo = k > coarseFirst ? std::max(from, (k - 1) * stride) : from;
    const std::size_t hi = k < coarseEnd ? k * stride : end;
    return columnEnd(columnOf, lo, hi, column);
}

// The same extremes as collectColumns, from the pyramid: with ordered
// positions each column's points are one run of indices, found by search on
// the very column formula of the pass, whose extremes the pyramid gives as
// the pass would find them. `columnEndOf(from, c)` finds where column c ends.
template <class ColumnEnd>
void collectColumnsFromPyramid(const ChartPoints& points, const LevelPyramid& pyramid,
                               std::size_t first, std::size_t end, const ColumnEnd& columnEndOf, std::size_t columns,
                               double* lowest, double* highest) {
    std::size_t from = first;
    for (std::size_t c = 0; c < columns && from < end; ++c) {
        const std::size_t to = c + 1 == columns ? end : columnEndOf(from, c);
        if (to > from) {
            const LevelPyramid::Extremes extremes = pyramid.finiteExtremes(points, from, to);
            lowest[c] = extremes.lowest;
            highest[c] = extremes.highest;
        }
        from = to;
    }
}

// The column-mode series as flushSeriesRun draws it, run by run.
void drawColumnSeries(DrawTarget& canvas, const ChartColumnMemo::Series& series, Color seriesColour) {
    canvas.setAntialias(false);
    std::vector<Point> run;
    run.reserve(series.points.size());
    std::size_t from = 0;
    for (const std::size_t to : series.runEnds) {
        run.assign(series.points.begin() + static_cast<std::ptrdiff_t>(from),
                   series.points.begin() + static_cast<std::ptrdiff_t>(to));
        flushSeriesRun(canvas, run, seriesColour, true);
        from = to;
    }
    canvas.setAntialias(true);
}

// The pyramid pays where a column holds many points; below that the pass is
// as quick and the two give the same extremes.
constexpr std::size_t pointsPerColumnForPyramid = 8;

}  // namespace

std::size_t chartPixelColumns(double plotWidth) {
    ZVR_REQUIRE(std::isfinite(plotWidth) && plotWidth < largestPlotWidth,
                "chart painter: the plot width must be a finite pixel count");
    return plotWidth < 2 ? 2 : static_cast<std::size_t>(plotWidth);
}

ChartGeometry drawChart(DrawTarget& canvas, double x, double y, double w, double h, const SoundChartView& view,
                        const ChartStyle& style, ChartColumnMemo* memo) {
    chartPixelColumns(w);  // a width that is no pixel count traps before anything is drawn
    const SoundChartModel& model = view.model();
    const ChartGeometry geometry = view.geometry(x, y, w, h);

    canvas.drawLine(x, y, x, y + h, style.frame, frameWidth);
    canvas.drawLine(x, y + h, x + w, y + h, style.frame, frameWidth);
    canvas.drawLine(x + w, y, x + w, y + h, style.frame, frameWidth);

    if (!model.canPlot()) {
        const Color grid = style.frame.withAlpha(gridAlpha);
        for (int k = 1; k <= 4; ++k) {
            const double gy = y + h * k / 5;
            canvas.drawLine(x, gy, x + w, gy, grid, gridWidth);
        }
        return geometry;
    }

    if (geometry.left) drawValueAxis(canvas, x, y, w, h, *geometry.left, geometry, model, style);
    if (model.start) drawTimeAxis(canvas, x, y, w, h, *model.start, geometry, model, style);

    canvas.withClip({x - 1, y - 1, w + 2, h + 2},
                    [&] { drawChartSeries(canvas, {x, y, w, h}, view, geometry, style.series, memo); });
    return geometry;
}

void drawChartSeries(DrawTarget& canvas, const Rect& plot, const SoundChartView& view,
                     const ChartGeometry& geometry, Color seriesColour, ChartColumnMemo* memo) {
    const SoundChartModel& model = view.model();
    const std::size_t n = model.count();
    // Plain names rather than a structured binding: the column lambda below
    // captures them, which clang before 16 refuses.
    const auto visible = view.visibleRange();
    const std::size_t first = visible.first, last = visible.second;
    if (first >= n) return;
    const std::size_t end = first + std::min(last - first + 1, n - first);
    const std::size_t columns = chartPixelColumns(plot.w);
    const bool columnMode = end - first > columns;
    const TimeSpan time = visibleSpan(geometry);
    const double middle = plot.y + plot.h / 2;
    auto yOf = [&](double level) { return geometry.yForValue(level, ChartAxis::left).value_or(middle); };

    const ChartPoints points = view.points();
    const bool offsets = points.hasOffsets();
    ZVR_REQUIRE(!offsets || points.offsetCount() >= end, "chart painter: fewer offsets than values");
    const double interval = model.intervalSec;
    auto offsetAt = [&points](std::size_t i) { return points.offset(i); };
    auto evenAt = [interval](std::size_t i) { return static_cast<double>(i) * interval; };
    auto secondsAt = [&](std::size_t i) { return offsets ? offsetAt(i) : evenAt(i); };

    std::vector<Point> run;
    if (!columnMode) {
        run.reserve(end - first);
        const std::optional<double> gap = model.gapThreshold();
        for (std::size_t i = first; i < end; ++i) {
            const std::optional<double>& level = points.level(i);
            if (!level || !std::isfinite(*level)) {
                flushSeriesRun(canvas, run, seriesColour, false);
                continue;
            }
            const double t = secondsAt(i);
            if (gap && i > first && t - secondsAt(i - 1) > *gap) flushSeriesRun(canvas, run, seriesColour, false);
            run.push_back({sampleX(t, time, plot.x, plot.w), yOf(*level)});
        }
        flushSeriesRun(canvas, run, seriesColour, false);
        return;
    }

    const std::optional<ValueRange>& axis = geometry.left;
    const ChartColumnMemo::Key key{points.levelsAddress(),
                                   points.offsetsAddress(),
                                   n,
                                   first,
                                   end,
                                   columns,
                                   time.t0,
                                   time.span,
                                   interval,
                                   plot.x,
                                   plot.y,
                                   plot.w,
                                   plot.h,
                                   axis.has_value(),
                                   axis ? axis->lo : 0,
                                   axis ? axis->hi : 0};
    if (const ChartColumnMemo::Series* kept = memo ? memo->find(key) : nullptr) {
        drawColumnSeries(canvas, *kept, seriesColour);
        return;
    }

    std::vector<double> lowest(columns, std::numeric_limits<double>::infinity());
    std::vector<double> highest(columns, -std::numeric_limits<double>::infinity());
    const LevelPyramid* pyramid = view.levels();
    const bool pyramidPays = pyramid && pyramid->positionsOrdered() && (offsets || interval >= 0) &&
                             end - first >= pointsPerColumnForPyramid * columns;
    const auto collect = [&](const auto& columnOf, const auto& columnEndOf) {
        if (pyramidPays)
            collectColumnsFromPyramid(points, *pyramid, first, end, columnEndOf, columns, lowest.data(),
                                      highest.data());
        else collectColumns(points, first, end, columnOf, lowest.data(), highest.data());
    };
    if (offsets) {
        const ColumnOf columnOf(offsetAt, time, columns);
        const std::span<const double> coarse =
            pyramid ? pyramid->coarsePositions() : std::span<const double>();
        const ColumnOf coarseOf([coarse](std::size_t k) { return coarse[k]; }, time, columns);
        collect(columnOf, [&](std::size_t from, std::size_t c) {
            return coarseColumnEnd(columnOf, coarseOf, coarse.size(), from, end, c);
        });
    } else {
        const ColumnOf columnOf(evenAt, time, columns);
        collect(columnOf, [&](std::size_t from, std::size_t c) { return columnEnd(columnOf, from, end, c); });
    }

    // One vertical stroke per column, joined; an empty column ends a run.
    ChartColumnMemo::Series series;
    series.points.reserve(2 * columns);
    for (std::size_t c = 0; c < columns; ++c) {
        if (highest[c] < lowest[c]) {
            series.endRun();
            continue;
        }
        const double cx = plot.x + (static_cast<double>(c) + 0.5) * plot.w / static_cast<double>(columns);
        series.points.push_back({cx, yOf(highest[c])});
        if (lowest[c] != highest[c]) series.points.push_back({cx, yOf(lowest[c])});
    }
    series.endRun();
    drawColumnSeries(canvas, series, seriesColour);
    if (memo) memo->keep(key, std::move(series));
}

void flushSeriesRun(DrawTarget& canvas, std::vector<Point>& run, Color seriesColour, bool columnMode) {
    if (run.size() >= 2) {
        canvas.polyline(run, seriesColour, columnMode ? columnSeriesWidth : seriesWidth, DrawTarget::DashStyle::solid);
    } else if (run.size() == 1) {
        const Point& p = run.front();
        canvas.fillRect({p.x - pointSide / 2, p.y - pointSide / 2, pointSide, pointSide}, seriesColour);
    }
    run.clear();
}

std::optional<double> chartSampleX(std::ptrdiff_t index, const SoundChartModel& model,
                                   const ChartGeometry& geometry) {
    if (index < 0 || static_cast<std::size_t>(index) >= model.count()) return std::nullopt;
    const ChartPlot& plot = geometry.plot;
    const double x = sampleX(model.secondsAt(static_cast<std::size_t>(index)), visibleSpan(geometry), plot.x, plot.w);
    if (!(x >= plot.x - 0.5 && x <= plot.maxX() + 0.5)) return std::nullopt;
    return x;
}
