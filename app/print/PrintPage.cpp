/*
 * Draws one page of a PrintDocument on a DrawTarget in device pixels. drawPage lays out a page
 * from the top: an optional header from drawHeader, then a body, then an optional page-number
 * footer. When the document has a chart page, it is page 0 and shows the chart, its annotations,
 * its caption and a statistics block. Every other page shows its slice of the sample table, which
 * the document's pagination splits into blocks standing side by side. Texts that share a row or
 * grid are fitted together through fitRow, so they keep one size.
 */
#include "app/print/PrintPage.h"

#include "app/paint/ChartPainter.h"
#include "app/paint/TextMarkLabel.h"
#include "app/record/RecordViewContent.h"
#include "core/chart/ChartAnnotationHit.h"
#include "core/text/L10n.h"
#include "core/ui/SizedText.h"
#include "localtime/LocalTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace PrintPage {

namespace {

// The footer's rule lies 20 px above the page's bottom, and the page number sits in the 16 px band
// below it.
constexpr double footerRuleOffset = 20;
// What a fitted text keeps clear of its cell's edges: the preview draws the
// page under its zoom with fonts of whole device pixels, which may come out
// wider than the text was measured.
constexpr double textClearance = 3;

// The texts of one row of cells at one size: their size while all fit
// their cells, else smaller, down to 0.7 of the size as the title goes, and
// a text cut with "…" where even that is too wide: a longer text would run
// over its neighbour, as the renderer sets no clip.
std::vector<SizedText> fitRow(DrawTarget& canvas, std::span<const SizedText::Fitting> cells, double size, bool bold,
                              std::string_view font) {
    return SizedText::fitAll(cells, size, 0.7 * size, 0.25, bold, font, canvas);
}

// A chart page from the top of its body: 4 px, the chart, 12 px, and the
// statistics block.
constexpr double chartTop = 4;
constexpr double statsGap = 12;
// Of these 46 px, drawStats gives 18 to the title band and the remaining 28 to the boxed cells.
constexpr double statsHeight = 46;

// The chart box's height: 1.1 × the width (200 at least), but no more than
// leaves the statistics inside the body, whose bottom lies 4 px above the
// footer's rule, as a table's does; a taller chart would put the box on the
// rule. 60 at least, in a body too low for both.
double chartBoxHeight(double width, double bodyHeight) {
    // For width 500 and body 700, room is 638 and 1.1 × width is 550, so the box is 550 high. In a
    // body of 400 it is 338, and in a body of 100 the room of 38 is lifted to 60.
    const double room = bodyHeight - chartTop - statsGap - statsHeight;
    return std::max(60.0, std::min(room, std::max(1.1 * width, 200.0)));
}

// Keeps the low 24 colour bits and sets the top byte, so an annotation prints opaque however its
// colour was stored.
Color opaque(std::uint32_t rgb) {
    return Color(0xFF000000u | (rgb & 0x00FFFFFFu));
}

void drawFooter(DrawTarget& canvas, const PrintDocument& document, std::int64_t pageIndex,
                const PrintPaper& paper, double width, double height, const Palette& palette) {
    canvas.drawLine(0, height - footerRuleOffset, width, height - footerRuleOffset,
                    palette.rule.withAlpha(0x78), 0.5);
    // Page numbers are one-based: index 0 prints as 1.
    const std::string text =
        L10n::tr(StringKey::printFooterPage,
                 {std::to_string(pageIndex + 1), std::to_string(document.pageCount(paper))});
    canvas.drawText(text, Rect{0, height - 16, width, 16}, 10, palette.secondary, false, HAlign::center,
                    HAlign::center, L10n::font(), true);
}

void drawTablePage(DrawTarget& canvas, const PrintDocument& document, std::int64_t tablePage,
                   const PrintPaper& paper, double top, double width, const Palette& palette) {
    const PrintTablePagination pagination = document.tablePagination(paper);
    const auto blocks = static_cast<double>(pagination.blocks);
    // The blocks share the width left after the gaps between them; three blocks leave two gaps,
    // and each takes a third of what remains.
    const double blockWidth = (width - (blocks - 1) * PrintDocument::tableBlockGap) / blocks;
    for (std::int64_t block = 0; block < pagination.blocks; ++block) {
        const PrintTablePagination::RowRange rows = pagination.rowRange(tablePage, block);
        // The first block with no rows ends the loop, so no block after it is drawn on this page.
        if (rows.empty()) break;
        drawTableColumn(canvas, document,
                        static_cast<double>(block) * (blockWidth + PrintDocument::tableBlockGap), top,
                        blockWidth, rows.start, rows.end, palette);
    }
}

}  // namespace

void drawPage(DrawTarget& canvas, const PrintDocument& document, std::int64_t pageIndex,
              const PrintPaper& paper, std::optional<double> now, ChartColumnMemo* memo) {
    // A printer may report a sheet no page fits on; the preview then shows it blank.
    if (!document.canLayOut(paper)) return;
    const Palette palette;
    const PrintDocument::PageBox box = document.pageBox(paper);
    // Without a header, the body starts at the page's top.
    double headerBottom = 0;
    if (document.settings.showHeader)
        headerBottom = drawHeader(canvas, document, 0, 0, box.width,
                                  now.value_or(RecordView::Content::currentInstant()), palette);
    // The body keeps at least 40 px even when the header and footer fill the page.
    const double bodyHeight = std::max(box.height - document.footerHeight() - headerBottom, 40.0);

    // Page 0 is the chart page whenever the document has one, even with the table turned off;
    // table pages are then counted from page 1.
    if (document.hasChartPage() && pageIndex == 0) {
        drawChartPage(canvas, document, 0, headerBottom, box.width, bodyHeight, palette, memo);
    } else if (document.settings.includeTable) {
        const std::int64_t tablePage = document.hasChartPage() ? pageIndex - 1 : pageIndex;
        if (tablePage >= 0)
            drawTablePage(canvas, document, tablePage, paper, headerBottom, box.width, palette);
    }

    // The footer does not depend on the body, so a page with an empty body still gets its number.
    if (document.settings.showPageNumber)
        drawFooter(canvas, document, pageIndex, paper, box.width, box.height, palette);
}

double titleSize(DrawTarget& canvas, const std::string& title, double width) {
    const double natural = canvas.measureText(title, 19, true, L10n::font());
    // The title keeps 19 pt while it needs no more than 0.68 of the width, inside its 0.7 box;
    // beyond that it shrinks in proportion, down to minimumTitleSize. At width 600 the limit is
    // 408, so a title 510 wide comes out at 408 × 19 / 510 = 15.2.
    if (natural <= 0.68 * width) return 19;
    return std::max(0.68 * width * 19 / natural, minimumTitleSize);
}

double drawHeader(DrawTarget& canvas, const PrintDocument& document, double x, double y, double width,
                  double now, const Palette& palette) {
    const std::string font = L10n::font();
    canvas.drawText(document.title, Rect{x, y, 0.7 * width, 25}, titleSize(canvas, document.title, width),
                    palette.text, true, HAlign::near, HAlign::center, font, true);
    const std::string dateLine =
        L10n::tr(StringKey::printDateLine, {LocalTime::format(now, LocalTime::Style::dateTime)});
    // The date line is right-aligned in the page's right half.
    canvas.drawText(dateLine, Rect{x + 0.5 * width, y, 0.5 * width, 25}, 11.5, palette.secondary, false,
                    HAlign::far, HAlign::center, font, true);
    // The meta grid reads as one table: all its texts at one size.
    std::vector<std::string> texts;
    std::vector<Rect> cells;
    std::vector<SizedText::Fitting> fittings;
    for (std::size_t i = 0; i < document.meta.size(); ++i) {
        const auto column = static_cast<double>(i % 3);
        const auto line = static_cast<double>(i / 3);
        texts.push_back(L10n::tr(StringKey::printMetaPair, {document.meta[i].label, document.meta[i].value}));
        cells.push_back(Rect{x + width / 3 * column, y + 29 + 17.5 * line, width / 3 - 8, 15.5});
    }
    // Each text is fitted narrower than its cell by textClearance but drawn in the full cell.
    for (std::size_t i = 0; i < texts.size(); ++i) fittings.push_back({texts[i], cells[i].w - textClearance});
    const std::vector<SizedText> fitted = fitRow(canvas, fittings, 11, false, font);
    for (std::size_t i = 0; i < fitted.size(); ++i)
        canvas.drawText(fitted[i].text, cells[i], fitted[i].size, palette.secondary, false, HAlign::near,
                        HAlign::center, font, true);
    // The line count rounds up: eight rows make three lines. That puts the rule 29 + 52.5 + 6 =
    // 87.5 px below the top, and the returned body top 6 px lower, at 93.5.
    const auto lines = static_cast<double>((document.meta.size() + 2) / 3);
    const double rule = y + 29 + lines * 17.5 + 6;
    canvas.drawLine(x, rule, x + width, rule, palette.rule, 1);
    return rule + 6;
}

Rect chartPlotRect(double x, double y, double width, double height) {
    const double chartHeight = chartBoxHeight(width, height);
    // The plot leaves 52 px at the left, 18 at the right, 26 above and 20 below within the chart
    // box, and is never less than 1 px either way. For width 500 and body 700 it is 430 × 504.
    return Rect{x + 52, y + 26, std::max(width - 70, 1.0), std::max(chartHeight - 46, 1.0)};
}

void drawChartPage(DrawTarget& canvas, const PrintDocument& document, double x, double y, double width,
                   double height, const Palette& palette, ChartColumnMemo* memo) {
    const double chartHeight = chartBoxHeight(width, height);
    const Rect plot = chartPlotRect(x, y, width, height);
    const SoundChartView view = document.chartView();
    // drawChart returns the geometry that the annotations and the caption map their points with,
    // so it must run before both.
    const ChartGeometry geometry =
        drawChart(canvas, plot.x, plot.y, plot.w, plot.h, view, palette.chartStyle(), memo);
    if (!document.dataset.annotations.empty()) {
        // Annotations are clipped to the plot grown by 1 px on each side, so a mark past the
        // data's edges stays inside the frame.
        canvas.withClip(Rect{plot.x - 1, plot.y - 1, plot.w + 2, plot.h + 2},
                        [&] { drawPrintAnnotations(document.dataset.annotations, geometry, canvas); });
    }
    drawChartCaption(canvas, view, geometry, palette.chartStyle());
    // The statistics start statsGap below the chart box, which itself starts chartTop below the
    // body's top.
    drawStats(canvas, document, x, y + chartTop + chartHeight + statsGap, width, statsHeight, palette);
}

void drawPrintAnnotations(const std::vector<ChartAnnotation>& annotations, const ChartGeometry& geometry,
                          DrawTarget& canvas) {
    for (const ChartAnnotation& mark : annotations) {
        const Color colour = opaque(mark.color);
        // A pen thinner than 1 px is drawn at 1.
        const double penWidth = std::max(mark.width, 1.0);
        switch (mark.kind) {
            case ChartAnnotation::Kind::line: {
                const auto a = ChartAnnotationHit::handlePoint(mark, 0, geometry);
                const auto b = ChartAnnotationHit::handlePoint(mark, 1, geometry);
                // A mark whose handle has no point in the geometry is skipped.
                if (!a || !b) break;
                canvas.drawLine(a->x, a->y, b->x, b->y, colour, penWidth);
                break;
            }
            case ChartAnnotation::Kind::box: {
                const auto a = ChartAnnotationHit::handlePoint(mark, 0, geometry);
                // Handles 0 and 2 are opposite corners; min and abs give the same rectangle
                // whichever way they lie.
                const auto c = ChartAnnotationHit::handlePoint(mark, 2, geometry);
                if (!a || !c) break;
                const Rect rect{std::min(a->x, c->x), std::min(a->y, c->y), std::abs(c->x - a->x),
                                std::abs(c->y - a->y)};
                // A faint fill goes down first, then the outline on top of it.
                canvas.fillRect(rect, colour.withAlpha(0x1E));
                canvas.strokeRect(rect, colour, penWidth);
                break;
            }
            case ChartAnnotation::Kind::text: {
                const auto anchor = ChartAnnotationHit::handlePoint(mark, 0, geometry);
                if (!anchor) break;
                const std::string text = textMarkShownText(mark);
                const double size = textMarkFontSize(mark);
                const ChartAnnotationHit::TextSize boxSize = textMarkSize(mark, &canvas);
                // The anchor is the bottom centre of the text's box.
                const Rect box{anchor->x - boxSize.width / 2, anchor->y - boxSize.height, boxSize.width,
                               boxSize.height};
                // Stretch is drawn as a horizontal scale about a point 0.8 × size above the
                // anchor, and only when it is positive and differs from 1 by more than 1e-6. A
                // zero or negative stretch draws the text unscaled.
                if (mark.stretch > 0 && std::abs(mark.stretch - 1) > 0.000001) {
                    canvas.withScale(mark.stretch, 1, anchor->x, anchor->y - 0.8 * size, [&] {
                        drawTextMarkLabel(canvas, text, box, mark.stretch, size, colour);
                    });
                } else {
                    canvas.drawText(text, box, size, colour, false, HAlign::center, HAlign::center,
                                    textMarkFont(text), true);
                }
                break;
            }
        }
    }
}

void drawStats(DrawTarget& canvas, const PrintDocument& document, double x, double y, double width,
               double height, const Palette& palette) {
    const std::string font = L10n::font();
    canvas.drawText(document.statsTitle, Rect{x, y, width, 16}, 11.5, palette.text, true, HAlign::near,
                    HAlign::center, font, true);
    // Without statistics, only the title is drawn and no box.
    if (document.stats.empty()) return;
    const Rect box{x, y + 18, width, height - 18};
    canvas.fillRect(box, statsFill);
    canvas.strokeRect(box, palette.rule, 0.5);
    // The cells split the width equally. With 500 px and 5 statistics each cell is 100 px, with
    // labels fitted to 92 and values to 94.
    const double cellWidth = width / static_cast<double>(document.stats.size());
    // The labels at one size and the values at one, each clear of the
    // dividers that part the cells.
    std::vector<SizedText::Fitting> labelCells, valueCells;
    for (const PrintDocument::Row& cell : document.stats) {
        labelCells.push_back({cell.label, cellWidth - 8});
        valueCells.push_back({cell.value, cellWidth - 2 * textClearance});
    }
    const std::vector<SizedText> labels = fitRow(canvas, labelCells, 9.5, false, font);
    const std::vector<SizedText> values = fitRow(canvas, valueCells, 11, true, numberFont);
    for (std::size_t i = 0; i < document.stats.size(); ++i) {
        const double left = x + static_cast<double>(i) * cellWidth;
        // Dividers stand only between cells, from the second cell on.
        if (i >= 1) canvas.drawLine(left, box.y, left, box.y + box.h, palette.rule.withAlpha(0x8C), 0.5);
        canvas.drawText(labels[i].text, Rect{left + 4, box.y + 1, cellWidth - 8, box.h / 2}, labels[i].size,
                        palette.secondary, false, HAlign::center, HAlign::center, font, true);
        canvas.drawText(values[i].text, Rect{left + 2, box.y + box.h / 2 - 1, cellWidth - 4, box.h / 2},
                        values[i].size, palette.text, true, HAlign::center, HAlign::center, numberFont, true);
    }
}

void drawTableColumn(DrawTarget& canvas, const PrintDocument& document, double x, double y, double width,
                     std::int64_t firstRow, std::int64_t endRow, const Palette& palette) {
    const double header = PrintDocument::tableHeaderHeight;
    const double rowHeight = PrintDocument::tableRowHeight;
    // The columns take 16, 56 and 28 per cent of the block, for the number, the time and the
    // level.
    const double columnX[3] = {x, x + 0.16 * width, x + 0.72 * width};
    const double columnW[3] = {0.16 * width, 0.56 * width, 0.28 * width};
    const std::string font = L10n::font();

    canvas.fillRect(Rect{x, y, width, header}, tableHeaderFill);
    // Any weighting other than A puts C in the level column's unit.
    const std::string unit = document.dataset.weighting == FrequencyWeighting::a ? "A" : "C";
    const std::string titles[3] = {"#", L10n::tr(StringKey::tableTime),
                                   L10n::tr(StringKey::tableLevel) + " (dB" + unit + ")"};
    // Each title 3 px inside its column's edges, all three at one size.
    const SizedText::Fitting titleCells[3] = {
        {titles[0], columnW[0] - 6}, {titles[1], columnW[1] - 6}, {titles[2], columnW[2] - 6}};
    const std::vector<SizedText> fitted = fitRow(canvas, titleCells, 11, true, font);
    for (int c = 0; c < 3; ++c) {
        const Rect cell{columnX[c] + 3, y, columnW[c] - 6, header};
        canvas.drawText(fitted[static_cast<std::size_t>(c)].text, cell, fitted[static_cast<std::size_t>(c)].size,
                        palette.text, true, HAlign::center, HAlign::center, font, true);
    }

    // A reversed row range draws the header only.
    const std::int64_t rows = std::max<std::int64_t>(endRow - firstRow, 0);
    for (std::int64_t k = 0; k < rows; ++k) {
        const std::int64_t relative = firstRow + k;
        const double rowY = y + header + rowHeight * static_cast<double>(k);
        // Rows are striped by their index from the range's start, not from this block's first row,
        // so the shading runs on unbroken across blocks and pages.
        if (relative % 2 == 1) canvas.fillRect(Rect{x, rowY, width, rowHeight}, zebraFill);
        const auto sample = static_cast<std::size_t>(document.range.first + relative);
        // A row past the samples keeps its stripe but stays empty.
        if (sample >= document.dataset.records.size()) continue;
        const auto cells = printTableRowCells(document.dataset, sample);
        const HAlign aligns[3] = {HAlign::far, HAlign::near, HAlign::far};
        for (int c = 0; c < 3; ++c)
            canvas.drawText(cells[static_cast<std::size_t>(c)],
                            Rect{columnX[c] + 4, rowY, columnW[c] - 8, rowHeight}, 11, palette.text, false,
                            aligns[c], HAlign::center, numberFont, true);
    }

    // The frame ends under the last row drawn, so a short final block gets a shorter box.
    const double bottom = y + header + rowHeight * static_cast<double>(rows);
    canvas.strokeRect(Rect{x, y, width, bottom - y}, palette.rule, 0.5);
    for (int c = 1; c < 3; ++c)
        canvas.drawLine(columnX[c], y, columnX[c], bottom, palette.rule.withAlpha(0x8C), 0.5);
}

std::array<std::string, 3> printTableRowCells(const SoundDataset& dataset, std::size_t sampleIndex) {
    const SoundRecord& record = dataset.records[sampleIndex];
    const LocalTime::Style style =
        dataset.hasNoFixedInterval() ? LocalTime::Style::dateTimeMillis : LocalTime::Style::dateTime;
    std::string level;
    // The level has one decimal, so 63.27 prints as 63.3; a sample without a value shows the
    // translated no-data text instead.
    if (record.value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1f", *record.value);
        level = buffer;
    } else {
        level = L10n::tr(StringKey::valueNoData);
    }
    // OVER wins over UNDER when both flags are set.
    if (record.over)
        level = "OVER " + level;
    else if (record.under)
        level = "UNDER " + level;
    // The row number is one-based over the whole record, not over the printed range.
    return {std::to_string(sampleIndex + 1), LocalTime::format(record.time, style, dataset.timeZone()),
            level};
}

}  // namespace PrintPage
