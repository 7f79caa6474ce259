#pragma once

#include "app/paint/ChartColumnMemo.h"
#include "app/paint/ChartStyle.h"
#include "app/paint/DrawTarget.h"
#include "core/chart/ChartGeometry.h"
#include "core/records/SoundChartView.h"
#include "core/ui/Color.h"
#include "core/ui/Rect.h"

#include <cstddef>
#include <optional>
#include <vector>

// The one painter of every level-over-time chart: the main window's trend
// and log chart, the record window's chart and the report's chart page. It
// keeps no state and draws in the caller's units (device or page pixels).
//
// A series never costs more than about two polyline vertices per pixel
// column: when the visible points outnumber the columns, each column is
// reduced to its lowest and highest level and drawn without anti-aliasing.

// Draws the frame (left, bottom and right edges), the value grid with its
// labels and tick marks, the time labels and ticks, and the series clipped
// to the plot grown by 1 px. A chart below two points gets the frame and
// four faint grid lines only. Returns the view's geometry for the plot,
// which callers keep for hit tests and overlays. The plot width must be a
// finite pixel count (below 10^6). A memo, when given, keeps the series for
// the next paint of the same chart (see drawChartSeries). The unit caption
// is the caller's last step (drawChartCaption).
ChartGeometry drawChart(DrawTarget& canvas, double x, double y, double w, double h, const SoundChartView& view,
                        const ChartStyle& style, ChartColumnMemo* memo = nullptr);

// The view's unit in the plot's top-left corner, in the label colour, bold,
// on a backing of the surface colour as wide as the text: drawn after the
// series and whatever the caller draws over the plot (marks, cursor, band),
// so that none of them strikes it through. Only for a chart with a value
// axis, where drawChart draws the value grid.
void drawChartCaption(DrawTarget& canvas, const SoundChartView& view, const ChartGeometry& geometry,
                      const ChartStyle& style);

// The series step of drawChart, without its clip: the visible points as lines
// broken at gaps (an absent or non-finite level, or with stored offsets two
// neighbours more than 1.5 intervals apart), a lone point as a 3 × 3 square;
// in column mode one vertical stroke per pixel column, joined, at the
// columns' extremes (ColumnExtremes, from the view's index where it has one).
// In column mode a
// memo that holds the series of the same points, range, columns, seconds,
// plot and axis draws it again without reading the points at all, and keeps
// the series drawn otherwise, with the column extremes it was drawn from:
// a paint of the same points (or of more, grown at their end) in as many
// columns from the same first point finds its columns from those.
void drawChartSeries(DrawTarget& canvas, const Rect& plot, const SoundChartView& view,
                     const ChartGeometry& geometry, Color seriesColour, ChartColumnMemo* memo = nullptr);

// Draws a collected run and empties it, keeping its storage: two or more
// points as one polyline (1.6 px, or 1.0 in column mode), one point as a
// 3 × 3 square centred on it, none as nothing.
void flushSeriesRun(DrawTarget& canvas, std::vector<DrawTarget::Point>& run, Color seriesColour, bool columnMode);

// Pixel columns of the series pass for a plot width: the width truncated, at
// least 2. Column mode is used when the visible points outnumber them.
std::size_t chartPixelColumns(double plotWidth);

// The x of sample `index` on the chart, or nothing when the index is outside
// the points or the x lies more than 0.5 px outside the plot's width.
std::optional<double> chartSampleX(std::ptrdiff_t index, const SoundChartView& view,
                                   const ChartGeometry& geometry);
