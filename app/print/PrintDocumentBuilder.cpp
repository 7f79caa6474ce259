/*
 * Turns what a record window shows into a PrintDocument. makePrintDocument finds the selected item
 * and its current chart, then clamps the chart's visible range to the item's samples. From that
 * range it fills the header rows, the statistics rows and the chart frame. printSourceText and the
 * helpers in the anonymous namespace supply the header's text values, and the RecordWindowState
 * overload only hands its content on.
 */
#include "app/print/PrintDocumentBuilder.h"

#include "app/paint/IntervalLabel.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewTexts.h"
#include "common/LastPathComponent.h"
#include "core/text/L10n.h"
#include "localtime/LocalTime.h"

#include <algorithm>

namespace {

constexpr std::string_view ideographicSpace = "\u3000";

// Any frequency weighting other than A prints as dBC, and any time weighting other than fast
// prints as SLOW; an ideographic space parts the two halves.
std::string weightingText(const SoundDataset& dataset) {
    std::string text = dataset.weighting == FrequencyWeighting::a ? "dBA" : "dBC";
    text += ideographicSpace;
    text += dataset.timeWeighting == TimeWeighting::fast ? "FAST" : "SLOW";
    return text;
}

std::string intervalText(const SoundDataset& dataset) {
    // A dataset without an effective interval shows a dash in place of a label.
    if (const auto interval = dataset.effectiveIntervalSec()) return intervalLabel(*interval);
    return "\u2014";
}

}  // namespace

// The checks run in order, so a saved path wins even for a memory or live record. The file branch
// at the end is reached only when the source is neither memory nor live.
std::string printSourceText(const RecordView::Item& item, const RecordView::Source& source) {
    if (item.savedPath) return std::string(lastPathComponent(*item.savedPath));
    if (source.memory()) return L10n::tr(StringKey::printSourceMemory, {RecordView::itemTitle(item)});
    if (source.live()) {
        std::string text = L10n::tr(StringKey::printSourceLive);
        // The item's title is appended only for a live record that has a segment index.
        if (item.segmentIndex) {
            text += ideographicSpace;
            text += RecordView::itemTitle(item);
        }
        return text;
    }
    return std::string(lastPathComponent(source.file()->path));
}

std::optional<PrintDocument> makePrintDocument(const RecordView::Content& content, const PrintSettings& settings,
                                               RecordView::ChartCaches* caches) {
    const RecordView::Item* item = RecordView::selectedItem(content);
    if (item == nullptr) return std::nullopt;
    const std::optional<SoundChartView> chart = RecordView::currentChart(content);
    if (!chart || chart->count() == 0) return std::nullopt;
    const SoundDataset& dataset = item->dataset;
    if (dataset.records.empty()) return std::nullopt;

    // A reversed range collapses to its first point, because last is raised to first. Both ends
    // are then clamped to the last sample, so with 100 records and a visible range of 90..120 the
    // report covers 90..99.
    const auto [first, last] = chart->visibleRange();
    PrintDocument::SampleRange range{static_cast<std::int64_t>(first),
                                     static_cast<std::int64_t>(std::max(first, last))};
    // The chart's points and the samples correspond one to one; a chart
    // longer than its record must not read past the samples.
    const auto lastSample = static_cast<std::int64_t>(dataset.records.size()) - 1;
    range.first = std::min(range.first, lastSample);
    range.last = std::min(range.last, lastSample);

    // The view counts as zoomed when its window, kept as fractions of 0..1, leaves out either end.
    // Zooming adds the range row and picks the range title for the statistics.
    const bool zoomed = content.window.lo > 0 || content.window.hi < 1;
    const std::string model = dataset.model == MeterModel::zvr820K ? "ZVR-820K" : "ZVR-821";
    // Without a fixed interval, times carry milliseconds; the table rows use the same rule.
    const LocalTime::Style timeStyle =
        dataset.hasNoFixedInterval() ? LocalTime::Style::dateTimeMillis : LocalTime::Style::dateTime;
    const TimeZone zone = dataset.timeZone();
    const auto timeOf = [&](std::int64_t index) {
        return LocalTime::format(dataset.records[static_cast<std::size_t>(index)].time, timeStyle, zone);
    };

    std::vector<PrintDocument::Row> meta{
        {L10n::tr(StringKey::printMetaModel), model},
        {L10n::tr(StringKey::printMetaSource), printSourceText(*item, content.source)},
        {L10n::tr(StringKey::printMetaWeighting), weightingText(dataset)},
        {L10n::tr(StringKey::printMetaInterval), intervalText(dataset)},
        {L10n::tr(StringKey::printMetaCount), std::to_string(range.count())},
    };
    if (zoomed) {
        // Positions are one-based, so samples 9..49 out of 200 read 10, 50 and 200.
        meta.push_back({L10n::tr(StringKey::printMetaRange),
                        L10n::tr(StringKey::printRangeValue,
                                 {std::to_string(range.first + 1), std::to_string(range.last + 1),
                                  std::to_string(dataset.records.size())})});
    }
    // Start and end are pushed after the optional range row, so they always close the header grid.
    meta.push_back({L10n::tr(StringKey::printMetaStart), timeOf(range.first)});
    meta.push_back({L10n::tr(StringKey::printMetaEnd), timeOf(range.last)});

    std::vector<PrintDocument::Row> stats;
    for (const RecordView::StatsRow& row : RecordView::statsRows(content, RecordView::shownStats(content, caches)))
        stats.push_back({row.label, row.value});
    // Without caches, or without a cache for the selected record, the document gets a null chart
    // index.
    const RecordView::ChartCache* cache = RecordView::selectedCache(content, caches);

    return PrintDocument{
        .title = L10n::tr(StringKey::printReportTitle, {model}),
        .meta = std::move(meta),
        .dataset = dataset,
        .range = range,
        .chart = chart->shownFrame(),
        .chartIndex = cache ? cache->levels : nullptr,
        .statsTitle = L10n::tr(zoomed ? StringKey::recordStatsRange : StringKey::recordStatsAll),
        .stats = std::move(stats),
        .settings = settings,
    };
}

std::optional<PrintDocument> makePrintDocument(const RecordWindowState& state, const PrintSettings& settings,
                                               RecordView::ChartCaches* caches) {
    return makePrintDocument(state.content, settings, caches);
}
