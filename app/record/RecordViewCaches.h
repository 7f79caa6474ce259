#pragma once

#include "app/paint/ChartColumnMemo.h"
#include "app/record/RecordViewContent.h"
#include "app/record/VisibleStatsMemo.h"
#include "core/records/ChartPointIndex.h"

#include <memory>
#include <optional>
#include <vector>

namespace RecordView {

// What a record window derives from one item and keeps beside the content,
// never inside it: the index of the chart's points, made once (the points
// never change while the window shows them) and shared with the reports
// printed from the window, whose records are copies of the same points; the
// chart's series of its last paint and the statistics of its recent visible
// ranges. A paint is handed the caches and may write the memos.
struct ChartCache {
    explicit ChartCache(const Item& item);

    std::shared_ptr<const ChartPointIndex> levels;
    ChartColumnMemo columns;
    VisibleStatsMemo stats;
};

// One per item of the content, in the items' order.
using ChartCaches = std::vector<ChartCache>;

ChartCaches chartCaches(const Content& content);

// The cache of the selected item, or null without caches for these items.
ChartCache* selectedCache(const Content& content, ChartCaches* caches);
const ChartCache* selectedCache(const Content& content, const ChartCaches* caches);

}  // namespace RecordView
