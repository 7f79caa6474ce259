#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// The pixel columns' extremes of a chart's last column pass, with what they
// were found for, so that a repaint of an unchanged chart (a hover, the
// cursor, a tooltip) reads them back instead of reading the record again.
// One memo serves one chart whose points do not change while the memo
// lives (a new record gets a new memo); the painter keys it by where the
// points lie and how many there are, the visible index range, the columns
// and the visible seconds.
class ChartColumnMemo {
public:
    struct Key {
        const void* levels = nullptr;
        const void* positions = nullptr;  // null for evenly spaced points
        std::size_t count = 0;
        std::size_t first = 0;
        std::size_t end = 0;
        std::size_t columns = 0;
        double t0 = 0;
        double span = 0;
        double interval = 0;
        // A NaN anywhere matches nothing, so such a pass is never reused.
        bool operator==(const Key&) const = default;
    };

    // Per column: the lowest and highest finite level, +inf / −inf in an
    // empty column.
    struct Columns {
        std::vector<double> lowest;
        std::vector<double> highest;
    };

    // The columns kept for `key`, or null.
    const Columns* find(const Key& key) const { return key_ == key ? &columns_ : nullptr; }
    // Keeps `columns` for `key` in place of what was kept before.
    const Columns& keep(const Key& key, Columns columns) {
        key_ = key;
        columns_ = std::move(columns);
        return columns_;
    }

private:
    std::optional<Key> key_;
    Columns columns_;
};
