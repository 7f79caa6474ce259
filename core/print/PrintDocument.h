#pragma once

#include "core/print/PrintPaper.h"
#include "core/print/PrintSettings.h"
#include "core/print/PrintTablePagination.h"
#include "core/records/ChartPointIndex.h"
#include "core/records/SoundChartModel.h"
#include "core/records/SoundChartView.h"
#include "core/records/SoundDataset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A printed report as one self-contained value, built once from a record
// window: its texts already translated, the record, the sample range, the
// chart as the window shows it and the settings. The preview, the page
// renderer and the printer loop all lay out from this value and a paper, so
// the preview shows what prints. Layout is in page pixels: 96 per inch at
// scale 1, origin at the margin box's top-left corner.
struct PrintDocument {
    struct Row {
        std::string label;
        std::string value;
        bool operator==(const Row&) const = default;
    };
    // Indices of the first and last sample of the report, both included.
    struct SampleRange {
        std::int64_t first = 0;
        std::int64_t last = 0;
        std::int64_t count() const { return last - first + 1; }
        bool operator==(const SampleRange&) const = default;
    };
    struct PageBox {
        double width;
        double height;
    };

    static constexpr double pagePixelsPerMM = 96 / 25.4;
    static constexpr double minimumPageExtent = 40;
    static constexpr double tableHeaderHeight = 23;
    static constexpr double tableRowHeight = 19;
    static constexpr double tableBlockGap = 14;
    static constexpr std::int64_t tableMaxBlocks = 4;
    // The widest and tallest content box a page is laid out in, in page
    // pixels (about 130 m of paper at scale 1): the chart painter takes plots
    // narrower than a million pixels only.
    static constexpr double largestPageExtent = 500000;

    std::string title;
    std::vector<Row> meta;  // header rows, in display order
    // A copy of the window's record: its samples shared with the window (a
    // pointer, not 300 MB at 10^7), its marks and texts its own, so a later
    // edit in the window or the window's end never shows here.
    SoundDataset dataset;
    SampleRange range;
    SoundChartModel chart;  // the frame of the chart of the dataset's records
    // The index of the chart's points as the record window made it from its
    // own records, which the dataset shares; null without one. The
    // chart then finds its columns' extremes in it instead of in a pass over
    // every record, and draws the same.
    std::shared_ptr<const ChartPointIndex> chartIndex;
    std::string statsTitle;
    std::vector<Row> stats;
    PrintSettings settings;

    // The content box of a paper: the sheet turned to the settings'
    // orientation, less the margins, in page pixels at the settings' scale
    // (at least 0.1); each side at least 40.
    PageBox pageBox(const PrintPaper& paper) const;
    // The paper's content box is at most largestPageExtent either way; no
    // page of another paper may be drawn.
    bool canLayOut(const PrintPaper& paper) const;
    // 29 + 17.5 per line of three meta rows + 12 with the header shown, else 0.
    double headerHeight() const;
    // 24 with page numbers shown, else 0.
    double footerHeight() const;
    // The dataset's records under the chart's frame, window and override,
    // with the index.
    SoundChartView chartView() const {
        return SoundChartView(chart, ChartPoints(dataset.records), chart.window, chart.valueOverride, chartIndex.get());
    }
    // The chart page exists: the chart is wanted and has two points or more.
    bool hasChartPage() const { return settings.includeChart && chartView().canPlot(); }
    // The table's rows and column blocks for the paper.
    PrintTablePagination tablePagination(const PrintPaper& paper) const;
    // Chart page, then table pages; at least 1.
    std::int64_t pageCount(const PrintPaper& paper) const;
};
