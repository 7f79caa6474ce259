/*
 * Turns the listTop and tableTop scroll offsets into the visible row regions, and the table offset
 * into the scroll thumb's place and back. rowsThatFit counts how many rows fit a panel's body,
 * shownRange clips a scroll offset to the entries that exist, and the row builders stack rows
 * below each panel's header. tableThumbRect and tableTopForThumbAt use the same track, thumb
 * height and maxTop, so a dragged thumb maps to the offset that draws it there.
 */
#include "app/record/RecordViewRows.h"

#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewSelection.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace RecordView {

namespace {

// Rows of `rowHeight` in `space`, truncated, at least 1. A window too large to
// count in 64 bits cannot occur; the cap only keeps the conversion defined.
std::int64_t rowsThatFit(double space, double rowHeight) {
    // For example, 400 / 22 = 18.18 gives 18.
    const double rows = std::trunc(space / rowHeight);
    // Written so that NaN, negative space and anything under one row all give 1.
    if (!(rows >= 1)) return 1;
    return rows < 1e15 ? static_cast<std::int64_t>(rows) : static_cast<std::int64_t>(1e15);
}

// [first, end) of `count` entries shown from `top`, with at most `visible`.
std::pair<std::size_t, std::size_t> shownRange(std::int64_t top, std::int64_t visible, std::size_t count) {
    // A top below 0 starts at 0; a top past the end gives first = count and so no rows. For
    // example, top 5, 18 visible and 10 entries give [5, 10).
    const std::size_t first = top <= 0 ? 0 : std::min(static_cast<std::size_t>(top), count);
    // first never exceeds count, so the subtraction cannot wrap.
    const std::size_t end = first + std::min(static_cast<std::size_t>(visible), count - first);
    return {first, end};
}

std::size_t selectedRecordCount(const Content& content) {
    const Item* item = selectedItem(content);
    return item ? item->dataset.records.size() : 0;
}

}  // namespace

std::int64_t visibleGroupRowCount(double w, double h, const Content& content) {
    // 40 pixels of the list panel go to its title row and padding.
    return rowsThatFit(layout(w, h).list.h - 40, groupRowHeight(content.source));
}

std::vector<IndexedRegion> groupRowRects(double w, double h, const Content& content) {
    const Rect list = layout(w, h).list;
    const double rowHeight = groupRowHeight(content.source);
    const auto [first, end] = shownRange(content.listTop, visibleGroupRowCount(w, h, content), content.items.size());
    std::vector<IndexedRegion> rows;
    for (std::size_t i = first; i < end; ++i) {
        // Rows start 36 pixels below the list's top. Each is inset 4 pixels on each side and 8
        // pixels shorter than its step, leaving a gap between rows.
        const double y = list.y + 36 + static_cast<double>(i - first) * rowHeight;
        rows.push_back({{"group:" + std::to_string(i), list.x + 4, y, list.w - 8, rowHeight - 8}, i});
    }
    return rows;
}

// 62 pixels of the table panel go to its title row, column header and margins.
std::int64_t visibleTableRowCount(double w, double h) { return rowsThatFit(layout(w, h).table.h - 62, tableRowHeight); }

std::vector<IndexedRegion> tableRowRects(double w, double h, const Content& content) {
    if (!selectedItem(content)) return {};
    const Rect table = layout(w, h).table;
    const auto [first, end] = shownRange(content.tableTop, visibleTableRowCount(w, h), selectedRecordCount(content));
    std::vector<IndexedRegion> rows;
    for (std::size_t i = first; i < end; ++i) {
        const double y = table.y + 58 + static_cast<double>(i - first) * tableRowHeight;
        // The row stops 22 pixels short of the panel's right edge, clear of the 12-pixel scroll
        // track that starts 15 pixels in from it. drawTable parses the "row:i" ids back into
        // indices.
        rows.push_back({{"row:" + std::to_string(i), table.x + 1, y, table.w - 22, tableRowHeight}, i});
    }
    return rows;
}

std::int64_t maxTableTop(double w, double h, const Content& content) {
    const auto rows = static_cast<std::int64_t>(selectedRecordCount(content));
    // For example, 100 records with 18 visible rows give 82.
    return std::max<std::int64_t>(0, rows - visibleTableRowCount(w, h));
}

std::optional<Rect> tableThumbRect(double w, double h, const Content& content) {
    const auto rows = static_cast<std::int64_t>(selectedRecordCount(content));
    const std::int64_t visible = visibleTableRowCount(w, h);
    if (rows <= visible) return std::nullopt;
    const Rect track = tableScrollTrack(layout(w, h).table);
    // The height is proportional to the visible share of the records, at least 24. For example, a
    // 300-pixel track with 18 of 100 visible gives 54.
    const double thumbHeight =
        std::max(24.0, static_cast<double>(visible) * track.h / static_cast<double>(rows));
    const std::int64_t maxTop = rows - visible;
    const std::int64_t top = std::clamp<std::int64_t>(content.tableTop, 0, maxTop);
    // The offset is clamped, then placed linearly between the track's top (top 0) and its bottom
    // (maxTop). Continuing the example, top 41 of 82 puts the thumb (300 − 54) × 0.5 = 123 pixels
    // down.
    return Rect{track.x, track.y + static_cast<double>(top) * (track.h - thumbHeight) / static_cast<double>(maxTop),
                track.w, thumbHeight};
}

std::optional<std::int64_t> tableTopForThumbAt(double w, double h, const Content& content, double y) {
    const auto thumb = tableThumbRect(w, h, content);
    const Rect track = tableScrollTrack(layout(w, h).table);
    // The track must be longer than the thumb, otherwise the division below has no range.
    if (!thumb || !(track.h > thumb->h)) return std::nullopt;
    const double f = (y - track.y) / (track.h - thumb->h);
    const std::int64_t maxTop = maxTableTop(w, h, content);
    // The inverse of tableThumbRect, rounded to the nearest offset: y = track.y + 123 gives 123 /
    // 246 × 82 = 41.
    return std::clamp<std::int64_t>(std::llround(f * static_cast<double>(maxTop)), 0, maxTop);
}

}  // namespace RecordView
