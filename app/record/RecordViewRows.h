#pragma once

#include "app/paint/LayoutRegion.h"
#include "app/record/RecordViewContent.h"
#include "core/ui/Rect.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The scrolled parts of a record window: the group-list rows, the table
// rows and the table's scroll thumb. A `listTop` or `tableTop` below 0 counts
// as 0, and rows are only ever made for items and records that exist.
namespace RecordView {

// A visible row: its region ("group:3", "row:17") and the item or record
// index it shows.
struct IndexedRegion {
    LayoutRegion region;
    std::size_t index;
    bool operator==(const IndexedRegion&) const = default;
};

inline constexpr double tableRowHeight = 22;

// How many group-list rows fit the list's body; at least 1.
std::int64_t visibleGroupRowCount(double w, double h, const Content& content);
// The group-list rows from `listTop` that fit and have an item, in index order.
std::vector<IndexedRegion> groupRowRects(double w, double h, const Content& content);

// How many table rows fit below the column header; at least 1.
std::int64_t visibleTableRowCount(double w, double h);
// The selected record's rows from `tableTop` that fit and exist, in index
// order; none without a selected item.
std::vector<IndexedRegion> tableRowRects(double w, double h, const Content& content);

// The largest sensible `tableTop`: the selected item's record count less the
// visible rows, at least 0.
std::int64_t maxTableTop(double w, double h, const Content& content);

// The table's scroll thumb; none while every record fits.
std::optional<Rect> tableThumbRect(double w, double h, const Content& content);
// The `tableTop` whose thumb stands nearest to a thumb whose top is at y
// (a dragged thumb), within 0 ... maxTableTop; none without a thumb or a
// track no longer than it, where a drag cannot move it.
std::optional<std::int64_t> tableTopForThumbAt(double w, double h, const Content& content, double y);

}  // namespace RecordView
