#pragma once

#include "app/record/RecordViewCaches.h"
#include "app/record/RecordViewContent.h"
#include "core/records/SoundChartView.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// What follows from the selected item: its chart as drawn, the statistics
// of its visible range and whether closing would lose work.
namespace RecordView {

// The item at `selected`, or null when that index lies outside the items.
const Item* selectedItem(const Content& content);
Item* selectedItem(Content& content);

// Whether closing the window loses work: changed annotations anywhere, a
// live log with a segment that was never saved, or a text mark being typed
// whose text differs from where the edit began (the edit marks nothing dirty
// until it ends, so without this a close would drop the typing unasked).
bool hasUnsavedChanges(const Content& content);
// A text edit is running and holds typed or composed text it began without.
bool editHoldsTyping(const Content& content);
// The same test for the selected item alone; false without one.
bool selectedItemUnsaved(const Content& content);

// The selected item's annotations; empty without a selected item.
const std::vector<ChartAnnotation>& selectedAnnotations(const Content& content);

// The content's time window as the chart is drawn with it: each end held to
// 0...1 (a bound that is not a number counts as the whole record) and at
// least TimeWindow::minSpan wide, so that no caller divides by a zero span.
TimeWindow shownWindow(const Content& content);
// The shown window leaves out part of the record.
bool isZoomedInTime(const Content& content);
// Zoomed in time, or a fixed value range is set.
bool isZoomed(const Content& content);

// The selected item's chart under the content's window (shown window) and
// value override in place of its own, with the index of the item's cache
// when caches are given; none without a selected item. The chart's own
// window and override are never drawn. A view, not a copy: it is valid while
// the item (and the cache) is unchanged.
std::optional<SoundChartView> currentChart(const Content& content, const ChartCaches* caches = nullptr);

// The number of points of the selected item's chart; 0 without one. Cheaper
// than currentChart where only the count matters.
std::size_t selectedChartCount(const Content& content);

// The inclusive (first, last) index range of the current chart's visible
// points, last never below first; none without a chart or without points.
std::optional<std::pair<std::size_t, std::size_t>> visibleIndexRange(const Content& content);

// Statistics of the visible range's levels; none without a chart, without
// points or without a level among them.
std::optional<SoundStats> visibleStats(const Content& content);
// The statistics of the visible range: from the selected item's memo, or
// computed without caches for these items.
std::optional<SoundStats> shownStats(const Content& content, ChartCaches* caches);

// A stored sample index (cursor, hover) as an index into a chart of `count`
// points; none when it is absent or lies outside 0 ..< count.
std::optional<std::size_t> indexWithin(const std::optional<std::int64_t>& index, std::size_t count);

}  // namespace RecordView
