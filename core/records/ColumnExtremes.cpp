#include "core/records/ColumnExtremes.h"

#include "common/Trap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace {

// The index pays where a column holds many points; below that the pass is
// as quick and the two give the same extremes.
constexpr std::size_t pointsPerColumnForIndex = 8;

// The column of each point by index, from its seconds.
template <class SecondsAt>
class ColumnOf {
public:
    ColumnOf(SecondsAt secondsAt, const ColumnExtremes::Columns& columns) : secondsAt_(secondsAt), columns_(columns) {}
    std::size_t operator()(std::size_t i) const { return columns_(secondsAt_(i)); }

private:
    SecondsAt secondsAt_;
    // A copy, so that the pass's stores cannot alias it.
    ColumnExtremes::Columns columns_;
};

// One pass over the points into per-column extremes. Positions never
// decrease, but the pass does not rely on it: every point finds its column.
template <class Column>
void collectColumns(const ChartPoints& points, std::size_t first, std::size_t end, const Column& columnOf,
                    double* lowest, double* highest) {
    for (std::size_t i = first; i < end; ++i) {
        const std::optional<double>& level = points.level(i);
        if (!level || !std::isfinite(*level)) continue;
        const std::size_t c = columnOf(i);
        const double v = *level;
        if (v < lowest[c]) lowest[c] = v;
        if (v > highest[c]) highest[c] = v;
    }
}

// The first index of from ..< end whose column lies past `column`, or end;
// the columns of from ..< end must never decrease. Searched outwards from
// `from` and then halved, so a column of k points costs about 2 log k reads.
template <class Column>
std::size_t columnEnd(const Column& columnOf, std::size_t from, std::size_t end, std::size_t column) {
    std::size_t lo = from, hi = from, step = 1;
    while (hi < end && columnOf(hi) <= column) {
        lo = hi + 1;
        hi = from + step;
        step *= 2;
    }
    hi = std::min(hi, end);
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (columnOf(mid) <= column) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

// columnEnd, searched first among the coarse points (every coarseStride-th
// point, whose columns `coarseOf` gives by the same formula from the same
// positions) and then among the at most coarseStride points of the whole
// record that remain: a small array that stays in the cache, instead of a
// chain of reads across the whole record.
template <class Column, class CoarseColumn>
std::size_t coarseColumnEnd(const Column& columnOf, const CoarseColumn& coarseOf, std::size_t coarseCount,
                            std::size_t from, std::size_t end, std::size_t column) {
    constexpr std::size_t stride = ChartPointIndex::coarseStride;
    // The coarse points within from ..< end.
    const std::size_t coarseFirst = (from + stride - 1) / stride;
    const std::size_t coarseEnd = std::min(coarseCount, (end + stride - 1) / stride);
    if (coarseFirst >= coarseEnd) return columnEnd(columnOf, from, end, column);
    const std::size_t k = columnEnd(coarseOf, coarseFirst, coarseEnd, column);
    // Point (k − 1) × stride lies at or before the column's end, k × stride past it.
    const std::size_t lo = k > coarseFirst ? std::max(from, (k - 1) * stride) : from;
    const std::size_t hi = k < coarseEnd ? k * stride : end;
    return columnEnd(columnOf, lo, hi, column);
}

// The same extremes as collectColumns, from the index: with ordered
// positions each column's points are one run of indices, found by search on
// the very column formula of the pass, whose extremes the index gives as
// the pass would find them. `columnEndOf(from, c)` finds where column c ends.
template <class ColumnEnd>
void collectColumnsFromIndex(const ChartPoints& points, const ChartPointIndex& index, std::size_t first,
                             std::size_t end, const ColumnEnd& columnEndOf, std::size_t columns, double* lowest,
                             double* highest) {
    std::size_t from = first;
    for (std::size_t c = 0; c < columns && from < end; ++c) {
        const std::size_t to = c + 1 == columns ? end : columnEndOf(from, c);
        if (to > from) {
            const ChartPointIndex::Extremes extremes = index.finiteExtremes(points, from, to);
            lowest[c] = extremes.lowest;
            highest[c] = extremes.highest;
        }
        from = to;
    }
}

}  // namespace

ColumnExtremes::Columns::Columns(double t0, double span, std::size_t columns)
    : t0_(t0),
      // One multiplication a point instead of a division: it differs from
      // (t − t0) / span × columns only in the last bits, which the slack absorbs.
      scale_(static_cast<double>(columns) / std::max(span, 1e-9)),
      last_(static_cast<double>(columns - 1)),
      columns_(columns) {}

ColumnExtremes ColumnExtremes::of(const SoundChartView& view, std::size_t first, std::size_t end,
                                  const Columns& columns) {
    ZVR_REQUIRE(first <= end && end <= view.count(), "column extremes: a range outside the points");
    const std::size_t n = columns.count();
    ColumnExtremes out{std::vector<double>(n, std::numeric_limits<double>::infinity()),
                       std::vector<double>(n, -std::numeric_limits<double>::infinity())};
    const ChartPoints& points = view.points();
    const bool timed = view.hasOffsets();
    const double interval = view.model().intervalSec;
    const ChartPointIndex* index = view.levels();
    const bool indexPays = index && index->positionsOrdered() && (timed || interval >= 0) &&
                           end - first >= pointsPerColumnForIndex * n;
    const auto collect = [&](const auto& columnOf, const auto& columnEndOf) {
        if (indexPays)
            collectColumnsFromIndex(points, *index, first, end, columnEndOf, n, out.lowest.data(), out.highest.data());
        else collectColumns(points, first, end, columnOf, out.lowest.data(), out.highest.data());
    };
    if (timed) {
        const ColumnOf columnOf([&points](std::size_t i) { return points.offset(i); }, columns);
        const std::span<const double> coarse = index ? index->coarsePositions() : std::span<const double>();
        const ColumnOf coarseOf([coarse](std::size_t k) { return coarse[k]; }, columns);
        collect(columnOf, [&](std::size_t from, std::size_t c) {
            return coarseColumnEnd(columnOf, coarseOf, coarse.size(), from, end, c);
        });
    } else {
        const ColumnOf columnOf([interval](std::size_t i) { return static_cast<double>(i) * interval; }, columns);
        collect(columnOf, [&](std::size_t from, std::size_t c) { return columnEnd(columnOf, from, end, c); });
    }
    return out;
}
