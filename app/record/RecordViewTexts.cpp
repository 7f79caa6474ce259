/*
 * Turns a record window's content into the strings the window shows. These are the window and
 * system titles chosen by the kind of source, each item's title, the eight statistics rows, the
 * tool hints and the toolbar tooltips. Keyed texts go through L10n::tr with their arguments filled
 * in, and numbers go through formattedNumber with a printf-style format. statsRows reads the chart
 * and the visible range through the selection functions, so its duration follows the content's
 * shown window.
 */
#include "app/record/RecordViewTexts.h"

#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewToolbar.h"
#include "common/FormattedNumber.h"
#include "common/LastPathComponent.h"
#include "core/settings/AppInfo.h"
#include "core/text/L10n.h"

namespace RecordView {

std::string modelName(MeterModel model) { return std::string(rawValue(model)); }

std::string windowTitle(const Content& content) {
    // The source is tried as device memory, then as a file, then as live. A download names the
    // model and its item count, and a file shows only the last component of its path.
    if (const auto* memory = content.source.memory())
        return L10n::tr(StringKey::recordTitleDownload,
                        {modelName(memory->model), std::to_string(content.items.size())});
    if (const auto* file = content.source.file()) return std::string(lastPathComponent(file->path));
    return L10n::tr(StringKey::recordTitleLive, {modelName(content.source.live()->model)});
}

std::string systemWindowTitle(const Content& content) {
    return windowTitle(content) + " \u2014 " + std::string(AppInfo::name);
}

std::string itemTitle(const Item& item) {
    // The first match wins: a group number, then a file name, then a memory item's model, then the
    // plain live text when there is no segment number, else the numbered segment.
    if (item.groupIndex) return L10n::tr(StringKey::recordGroup, {std::to_string(*item.groupIndex)});
    if (item.fileName) return *item.fileName;
    if (item.dataset.source == DatasetSource::deviceMemory) return modelName(item.dataset.model);
    if (!item.segmentIndex) return L10n::tr(StringKey::recordLive);
    return L10n::tr(StringKey::recordSegment, {std::to_string(*item.segmentIndex)});
}

std::vector<StatsRow> statsRows(const Content& content, const std::optional<SoundStats>& stats) {
    const std::string noData = L10n::tr(StringKey::valueNoData);
    std::vector<StatsRow> rows{
        {L10n::tr(StringKey::statsCount), noData}, {L10n::tr(StringKey::statsDuration), noData},
        {"Lmax", noData}, {"Lmin", noData}, {"Leq", noData}, {"L10", noData}, {"L50", noData}, {"L90", noData},
    };
    const std::optional<SoundChartView> chart = currentChart(content);
    const auto range = visibleIndexRange(content);
    // Every row keeps the no-data text when there is no chart or no visible points.
    if (!chart || !range) return rows;

    // With visible points but no stats (no level among them), the count reads 0 and the six levels
    // keep the no-data text.
    rows[0].value = stats ? std::to_string(stats->count) : "0";
    // The duration is the time between the first and last visible points, not the record's whole
    // length.
    rows[1].value = SoundDataset::durationText(chart->secondsAt(range->second) - chart->secondsAt(range->first));
    if (stats) {
        // This order must match rows 2 to 7, which are labelled Lmax through L90.
        const double levels[] = {stats->lmax, stats->lmin, stats->leq, stats->l10, stats->l50, stats->l90};
        for (std::size_t i = 0; i < std::size(levels); ++i) rows[2 + i].value = oneDecimal(levels[i]) + " " + chart->model().unit;
    }
    return rows;
}

std::string toolHint(Tool tool) {
    switch (tool) {
        case Tool::select: return L10n::tr(StringKey::hintSelect);
        case Tool::line: return L10n::tr(StringKey::hintLine);
        case Tool::box: return L10n::tr(StringKey::hintBox);
        case Tool::text: return L10n::tr(StringKey::hintText);
    }
    // This line is reached only for a value outside the four enumerators.
    return L10n::tr(StringKey::hintSelect);
}

std::optional<std::string> tooltipText(const std::string& id, const Content& content) {
    const ToolItem* item = toolItem(id);
    if (!item) return std::nullopt;
    // The width button's tip tells the width.
    if (item->face == ToolFace::markWidth) return L10n::tr(item->tip, {compactNumber(content.markWidth)});
    return L10n::tr(item->tip);
}

std::string compactNumber(double value) {
    return formattedNumber("%g", value);
}

std::string oneDecimal(double value) {
    return formattedNumber("%.1f", value);
}

}  // namespace RecordView
