/*
 * Builds one chart cache per record item, in the items' order, and finds the selected item's cache
 * among them. A lookup yields null when the cache list's length differs from the item count or the
 * selection lies outside it, so caches made for a different set of items are not handed to a
 * paint.
 */
#include "app/record/RecordViewCaches.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace RecordView {

namespace {

// Where the selected item's cache lies among `count` caches.
std::optional<std::size_t> selectedAt(const Content& content, std::size_t count) {
    if (count != content.items.size()) return std::nullopt;
    // Negative selections are rejected before the unsigned widening, so the widened compare sees
    // only non-negative values; e.g. selection 5 among 3 caches gives none.
    if (content.selected < 0 || static_cast<std::uint64_t>(content.selected) >= count) return std::nullopt;
    return static_cast<std::size_t>(content.selected);
}

}  // namespace

// The point index is built here, once per cache, from the item's chart points and its timed flag.
ChartCache::ChartCache(const Item& item)
    : levels(std::make_shared<const ChartPointIndex>(item.chartPoints(), item.chart.timed)) {}

ChartCaches chartCaches(const Content& content) {
    ChartCaches caches;
    caches.reserve(content.items.size());
    for (const Item& item : content.items) caches.emplace_back(item);
    return caches;
}

ChartCache* selectedCache(const Content& content, ChartCaches* caches) {
    const auto at = caches ? selectedAt(content, caches->size()) : std::nullopt;
    return at ? &(*caches)[*at] : nullptr;
}

const ChartCache* selectedCache(const Content& content, const ChartCaches* caches) {
    const auto at = caches ? selectedAt(content, caches->size()) : std::nullopt;
    return at ? &(*caches)[*at] : nullptr;
}

}  // namespace RecordView
