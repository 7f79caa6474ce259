/*
 * Lays out a print report on a given paper. pageBox turns the sheet into a content box in page
 * pixels. The header and footer heights are taken from that box, and the table pagination fills
 * the rest with rows and column blocks. pageCount then puts a chart page in front when there is
 * one.
 */
#include "core/print/PrintDocument.h"

#include <algorithm>
#include <cmath>

namespace {

double atLeastMinimum(double extent) {
    // A value that is not a number fails the comparison and gets the minimum too.
    return extent >= PrintDocument::minimumPageExtent ? extent : PrintDocument::minimumPageExtent;
}

}  // namespace

PrintDocument::PageBox PrintDocument::pageBox(const PrintPaper& paper) const {
    double width = paper.widthMM;
    double height = paper.heightMM;
    // The sheet is turned when its shape disagrees with the orientation setting, so a 210×297
    // sheet in landscape becomes 297 wide.
    if ((width > height) != settings.landscape) std::swap(width, height);
    // The floor keeps a zero or negative scale from dividing by zero or flipping the box.
    const double scale = std::max(settings.scale, 0.1);
    // At scale 1, a 210 mm width with 15 mm margins gives 180 × 96 / 25.4, about 680 pixels.
    const double contentWidth =
        (width - settings.marginLeft - settings.marginRight) * pagePixelsPerMM / scale;
    const double contentHeight =
        (height - settings.marginTop - settings.marginBottom) * pagePixelsPerMM / scale;
    return {atLeastMinimum(contentWidth), atLeastMinimum(contentHeight)};
}

bool PrintDocument::canLayOut(const PrintPaper& paper) const {
    const PageBox box = pageBox(paper);
    // Written so that a side that is not a number cannot be laid out either.
    return box.width <= largestPageExtent && box.height <= largestPageExtent;
}

double PrintDocument::headerHeight() const {
    if (!settings.showHeader) return 0;
    // Meta rows sit three to a line, rounded up, so 4 rows take 2 lines: 29 + 35 + 12 = 76.
    const auto lines = static_cast<double>((meta.size() + 2) / 3);
    return 29 + lines * 17.5 + 12;
}

double PrintDocument::footerHeight() const {
    return settings.showPageNumber ? 24 : 0;
}

PrintTablePagination PrintDocument::tablePagination(const PrintPaper& paper) const {
    const PageBox box = pageBox(paper);
    const double available = box.height - headerHeight() - footerHeight() - tableHeaderHeight;
    // Times with milliseconds need the wider column.
    const double blockWidth = dataset.hasNoFixedInterval() ? 294 : 254;
    // The pagination fits as many whole block widths as it can into the width plus one gap, at
    // least 1 and at most tableMaxBlocks.
    return PrintTablePagination(range.count(), available, tableRowHeight, box.width + tableBlockGap,
                                blockWidth, tableMaxBlocks);
}

std::int64_t PrintDocument::pageCount(const PrintPaper& paper) const {
    const std::int64_t chartPages = hasChartPage() ? 1 : 0;
    std::int64_t tablePages = 0;
    // Without rows the table adds no page even when it is wanted; with rows it adds at least one.
    if (settings.includeTable && range.count() >= 1)
        tablePages = std::max<std::int64_t>(tablePagination(paper).pageCount(), 1);
    // A report with neither part still counts as one page.
    return std::max<std::int64_t>(chartPages + tablePages, 1);
}
