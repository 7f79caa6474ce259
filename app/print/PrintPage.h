#pragma once

#include "app/paint/ChartColumnMemo.h"
#include "app/paint/ChartStyle.h"
#include "app/paint/DrawTarget.h"
#include "core/chart/ChartAnnotation.h"
#include "core/chart/ChartGeometry.h"
#include "core/print/PrintDocument.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Draws the pages of a report in page pixels (96 per inch at scale 1, origin
// at the margin box's top-left corner). Whoever puts a page on a device (the
// preview, the printer) sets the transform; the renderer knows no device and
// sets no clip of its own but around the chart's marks.
namespace PrintPage {

// The fixed colours of the printed page; also the chart painter's style.
struct Palette {
    Color rule{0xFFD0D2D6u};
    Color text{0xFF202020u};
    Color secondary{0xFF666A70u};
    Color accent{0xFF1E5AD0u};
    Color alarm{0xFFC81E1Eu};
    Color surface{0xFFFFFFFFu};
    double labelSize = 11;

    ChartStyle chartStyle() const { return {rule, text, secondary, accent, alarm, surface, labelSize}; }
};
inline constexpr Color statsFill{0xFFF7F8FAu};
inline constexpr Color tableHeaderFill{0xFFECEEF1u};
inline constexpr Color zebraFill{0xFFF7F8FAu};
inline constexpr std::string_view numberFont = "Segoe UI";

// The smallest title size: 0.7 of the natural 19.
inline constexpr double minimumTitleSize = 19 * 0.7;

// Any page of the document for the paper; a page beyond the last gets header
// and footer only. `now` is the instant of the header's date line (default:
// the system clock). Nothing at all for a paper the document cannot lay out.
// A memo, when given, keeps the chart page's series for the next paint of
// the same document (see drawChartSeries); one memo serves one document.
void drawPage(DrawTarget& canvas, const PrintDocument& document, std::int64_t pageIndex,
              const PrintPaper& paper, std::optional<double> now = std::nullopt, ChartColumnMemo* memo = nullptr);

// Title, date line, meta rows and rule; answers the y just below the header.
double drawHeader(DrawTarget& canvas, const PrintDocument& document, double x, double y, double width,
                  double now, const Palette& palette = {});
// The title's size for a header width: 19, or smaller to fit 0.68 of it.
double titleSize(DrawTarget& canvas, const std::string& title, double width);
// Chart with marks, then the statistics block below it.
void drawChartPage(DrawTarget& canvas, const PrintDocument& document, double x, double y, double width,
                   double height, const Palette& palette = {}, ChartColumnMemo* memo = nullptr);
// The plot rectangle of a chart page body at (x, y) of the width and height.
Rect chartPlotRect(double x, double y, double width, double height);
void drawStats(DrawTarget& canvas, const PrintDocument& document, double x, double y, double width,
               double height, const Palette& palette = {});
// One block of the table: rows first ..< end, counted from the range's first.
void drawTableColumn(DrawTarget& canvas, const PrintDocument& document, double x, double y, double width,
                     std::int64_t firstRow, std::int64_t endRow, const Palette& palette = {});

// The dataset's marks over the chart, opaque, as printed.
void drawPrintAnnotations(const std::vector<ChartAnnotation>& annotations, const ChartGeometry& geometry,
                          DrawTarget& canvas);
// Number (in the whole record), time and level of a sample.
std::array<std::string, 3> printTableRowCells(const SoundDataset& dataset, std::size_t sampleIndex);

}  // namespace PrintPage
