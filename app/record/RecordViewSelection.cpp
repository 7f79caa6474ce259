/*
 * Reads the selected item and the shown time window out of Content, guarding against a selection
 * index outside the items and window bounds outside 0...1. From these it derives what the chart,
 * table and statistics use. currentChart builds the chart view, visibleIndexRange takes the
 * visible records from that view, and visibleStats and shownStats summarise that range, using a
 * chart cache when one exists. The unsaved-state functions combine each item's marks, the live
 * source and the open text edit.
 */
#include "app/record/RecordViewSelection.h"

#include "common/Trap.h"

#include <algorithm>
#include <span>
#include <utility>

namespace RecordView {

namespace {

bool unsaved(const Item& item, const Source& source) {
    // An item is unsaved when its marks changed, or when it comes from a live source and has no
    // saved path yet.
    return item.marksDirty || (source.live() && !item.savedPath);
}

}  // namespace

const Item* selectedItem(const Content& content) {
    // A negative index or one at or past the item count gives null. The sign is checked before the
    // unsigned cast.
    if (content.selected < 0 || static_cast<std::uint64_t>(content.selected) >= content.items.size()) return nullptr;
    return &content.items[static_cast<std::size_t>(content.selected)];
}

Item* selectedItem(Content& content) {
    // Reuses the const lookup; the const_cast only restores the constness of the content passed
    // in.
    return const_cast<Item*>(selectedItem(std::as_const(content)));
}

bool hasUnsavedChanges(const Content& content) {
    return editHoldsTyping(content) || std::any_of(content.items.begin(), content.items.end(),
                       [&](const Item& item) { return unsaved(item, content.source); });
}

bool editHoldsTyping(const Content& content) {
    const auto& edit = content.editing;
    // An edit counts as typing when it has an uncommitted composition or when its text differs
    // from the original, a missing original counting as empty.
    return edit && (!edit->composition.empty() || edit->text != edit->original.value_or(""));
}

bool selectedItemUnsaved(const Content& content) {
    const Item* item = selectedItem(content);
    return item && unsaved(*item, content.source);
}

const std::vector<ChartAnnotation>& selectedAnnotations(const Content& content) {
    // A static empty list, so the returned reference stays valid without a selection.
    static const std::vector<ChartAnnotation> none;
    const Item* item = selectedItem(content);
    return item ? item->dataset.annotations : none;
}

TimeWindow shownWindow(const Content& content) {
    double lo = content.window.lo;
    double hi = content.window.hi;
    // Written so that a bound that is not a number takes the record's edge.
    if (!(lo > 0)) lo = 0;
    if (!(lo < 1)) lo = 1;
    if (!(hi < 1)) hi = 1;
    if (!(hi > 0)) hi = 0;
    // A window narrower than minSpan is widened to minSpan, keeping lo but moving it back where hi
    // would pass 1. For example, lo = hi = 1 gives lo = 1 − minSpan and hi = 1.
    if (hi - lo < TimeWindow::minSpan) {
        lo = std::min(lo, 1 - TimeWindow::minSpan);
        hi = lo + TimeWindow::minSpan;
    }
    return {lo, hi};
}

bool isZoomedInTime(const Content& content) { return !shownWindow(content).isFull(); }

bool isZoomed(const Content& content) { return isZoomedInTime(content) || content.valueOverride.has_value(); }

std::optional<SoundChartView> currentChart(const Content& content, const ChartCaches* caches) {
    const Item* item = selectedItem(content);
    if (!item) return std::nullopt;
    const ChartCache* cache = selectedCache(content, caches);
    // Passes the cached levels when the selection has a cache, otherwise null.
    return SoundChartView(item->chart, item->chartPoints(), shownWindow(content), content.valueOverride,
                          cache ? cache->levels.get() : nullptr);
}

std::size_t selectedChartCount(const Content& content) {
    const Item* item = selectedItem(content);
    return item ? item->dataset.records.size() : 0;
}

std::optional<std::pair<std::size_t, std::size_t>> visibleIndexRange(const Content& content) {
    const std::optional<SoundChartView> chart = currentChart(content);
    if (!chart || chart->count() == 0) return std::nullopt;
    auto [first, last] = chart->visibleRange();
    // last is raised to first, so the range is never inverted.
    return std::pair{first, std::max(first, last)};
}

std::optional<SoundStats> visibleStats(const Content& content) {
    const auto range = visibleIndexRange(content);
    if (!range) return std::nullopt;
    // The range is the chart's, which reads these records.
    const std::vector<SoundRecord>& records = selectedItem(content)->dataset.records;
    // A range past the record count is caught by ZVR_REQUIRE before the subspan is taken.
    ZVR_REQUIRE(range->second < records.size(), "visible statistics: the chart holds other points than its record");
    // The range is inclusive, so its length is second − first + 1.
    return SoundStats::of(std::span(records).subspan(range->first, range->second - range->first + 1));
}

std::optional<std::size_t> indexWithin(const std::optional<std::int64_t>& index, std::size_t count) {
    // Gives none for an absent or negative index, or one at or past count.
    if (!index || *index < 0 || static_cast<std::uint64_t>(*index) >= count) return std::nullopt;
    return static_cast<std::size_t>(*index);
}

std::optional<SoundStats> shownStats(const Content& content, ChartCaches* caches) {
    // Prefers the cache's figures for the content; without a cache they are computed from the
    // visible records.
    if (ChartCache* cache = selectedCache(content, caches)) return cache->stats.of(content);
    return visibleStats(content);
}

}  // namespace RecordView
