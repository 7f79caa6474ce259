#pragma once

#include "core/paths/VectorPath.h"
#include "core/records/ColumnExtremes.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// The column-mode series of a chart's last paint, with what it was drawn
// for, so that a repaint of an unchanged chart (a hover, the cursor, a
// tooltip) draws it again instead of reading the record again, and the
// column extremes it was drawn from, from which the next paint of other
// seconds finds its own columns. One memo serves one chart whose points do
// not change while the memo lives, but for growing at their end as a live
// log's do (a new record gets a new memo); the painter keys it by where the
// points lie and how many there are, the visible index range, the columns,
// the visible seconds, the plot and the value axis.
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
        double plotX = 0, plotY = 0, plotW = 0, plotH = 0;
        bool hasAxis = false;
        double axisLo = 0, axisHi = 0;
        // A NaN anywhere matches nothing, so such a paint is never reused.
        bool operator==(const Key&) const = default;
    };

    // The vertices of the joined column strokes and where each run of them
    // ends; an empty column ends a run.
    struct Series {
        std::vector<VectorPath::Point> points;  // DrawTarget::Point
        std::vector<std::size_t> runEnds;

        // Ends the run at the points so far, unless it would be empty.
        void endRun() {
            const std::size_t from = runEnds.empty() ? 0 : runEnds.back();
            if (points.size() > from) runEnds.push_back(points.size());
        }
    };

    // The series kept for `key`, or null.
    const Series* find(const Key& key) const { return key_ == key ? &series_ : nullptr; }
    // The column extremes the kept series was drawn from, when they were
    // found for these points or for fewer of them (they have grown at their
    // end since), or null: where the next paint's columns start their search,
    // which spends them before it keeps its own.
    ColumnExtremes* extremesOf(const void* levels, std::size_t count) {
        return key_ && key_->levels == levels && key_->count <= count ? &extremes_ : nullptr;
    }
    // Keeps `series` for `key`, drawn from `extremes`, in place of what was
    // kept before.
    void keep(const Key& key, Series series, ColumnExtremes extremes) {
        key_ = key;
        series_ = std::move(series);
        extremes_ = std::move(extremes);
    }

private:
    std::optional<Key> key_;
    Series series_;
    ColumnExtremes extremes_;
};
