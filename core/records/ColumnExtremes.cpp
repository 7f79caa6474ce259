#include "core/records/ColumnExtremes.h"

#include "common/Trap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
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

// A column whose points moved by more than this many at either end has its
// extremes read from the index again, and its end searched afresh.
constexpr std::size_t movedPointsToReuse = 64;

// The first index of from ..< end whose column lies past `column`, or end,
// searched outwards from `guess` (held to from ... end): a few reads when
// the column ends near where it ended before. None when it lies further
// than movedPointsToReuse from there: a search from afresh reads less then.
template <class Column>
std::optional<std::size_t> columnEndNear(const Column& columnOf, std::size_t from, std::size_t end,
                                         std::size_t column, std::size_t guess) {
    const auto past = [&](std::size_t i) { return i == end || columnOf(i) > column; };
    // The first past index of lo ... hi, where hi is past.
    const auto firstPast = [&](std::size_t lo, std::size_t hi) {
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (past(mid)) hi = mid;
            else lo = mid + 1;
        }
        return lo;
    };
    const std::size_t start = std::clamp(guess, from, end);
    std::size_t at = start, step = 1;
    if (past(at)) {
        while (at > from) {
            const std::size_t probe = at - std::min(step, at - from);
            if (!past(probe)) return firstPast(probe + 1, at);
            if (start - probe > movedPointsToReuse) return std::nullopt;
            at = probe;
            step *= 2;
        }
        return from;
    }
    while (true) {
        const std::size_t probe = at + std::min(step, end - at);
        if (past(probe)) return firstPast(at + 1, probe);
        if (probe - start > movedPointsToReuse) return std::nullopt;
        at = probe;
        step *= 2;
    }
}

// The extremes of from ..< to, given those of wasFrom ..< wasTo: reused with
// the points that joined when no point that left held one of them (levels
// equal to them, signed zeros alike), else read from the index. Joined
// points before the old ones come first, as a pass in index order takes them.
ChartPointIndex::Extremes movedExtremes(const ChartPoints& points, const ChartPointIndex& index, std::size_t from,
                                        std::size_t to, std::size_t wasFrom, std::size_t wasTo,
                                        const ChartPointIndex::Extremes& was) {
    const auto fresh = [&] { return index.finiteExtremes(points, from, to); };
    if (wasFrom >= wasTo || from >= wasTo || to <= wasFrom) return fresh();
    const auto distance = [](std::size_t a, std::size_t b) { return a > b ? a - b : b - a; };
    if (distance(from, wasFrom) > movedPointsToReuse || distance(to, wasTo) > movedPointsToReuse) return fresh();
    const auto heldExtreme = [&](std::size_t a, std::size_t b) {
        for (std::size_t i = a; i < b; ++i)
            if (const auto& level = points.level(i);
                level && std::isfinite(*level) && (*level == was.lowest || *level == was.highest))
                return true;
        return false;
    };
    if (heldExtreme(wasFrom, std::max(wasFrom, from)) || heldExtreme(std::min(to, wasTo), wasTo)) return fresh();
    ChartPointIndex::Extremes extremes;
    if (from < wasFrom) extremes = index.finiteExtremes(points, from, wasFrom);
    extremes.take(was);
    if (to > wasTo) extremes.take(index.finiteExtremes(points, wasTo, to));
    return extremes;
}

// The same extremes as collectColumns, from the index: with ordered
// positions each column's points are one run of indices, found by search on
// the very column formula of the pass, whose extremes the index gives as
// the pass would find them. `columnEndOf(from, c)` finds where column c ends.
// Each column's end is kept in `out`.
template <class ColumnEnd>
void collectColumnsFromIndex(const ChartPoints& points, const ChartPointIndex& index, std::size_t first,
                             std::size_t end, const ColumnEnd& columnEndOf, ColumnExtremes& out) {
    const std::size_t columns = out.lowest.size();
    out.first = first;
    out.ends.assign(columns, end);
    std::size_t from = first;
    for (std::size_t c = 0; c < columns && from < end; ++c) {
        const std::size_t to = c + 1 == columns ? end : columnEndOf(from, c);
        if (to > from) {
            const ChartPointIndex::Extremes extremes = index.finiteExtremes(points, from, to);
            out.lowest[c] = extremes.lowest;
            out.highest[c] = extremes.highest;
        }
        out.ends[c] = to;
        from = to;
    }
}

// collectColumnsFromIndex, each column's end searched from where it lay in
// `before` (else by `columnEndOf`) and its extremes taken from there where
// they can be.
template <class Column, class ColumnEnd>
void collectMovedColumns(const ChartPoints& points, const ChartPointIndex& index, std::size_t first,
                         std::size_t end, const Column& columnOf, const ColumnEnd& columnEndOf,
                         const ColumnExtremes& before, ColumnExtremes& out) {
    const std::size_t columns = out.lowest.size();
    out.first = first;
    out.ends.assign(columns, end);
    // Each column's points lie tens of kilobytes from the next column's in a
    // long record: the reads of where they ended before are asked for ahead.
    constexpr std::size_t columnsAhead = 16;
    const auto prefetch = [&](std::size_t c) {
        if (c < columns && before.ends[c] < end) points.prefetch(before.ends[c]);
    };
    for (std::size_t c = 0; c < columnsAhead; ++c) prefetch(c);
    std::size_t from = first;
    for (std::size_t c = 0; c < columns; ++c) {
        prefetch(c + columnsAhead);
        std::size_t to = end;
        if (c + 1 < columns) {
            const std::optional<std::size_t> near = columnEndNear(columnOf, from, end, c, before.ends[c]);
            to = near ? *near : columnEndOf(from, c);
        }
        const std::size_t wasFrom = c == 0 ? before.first : before.ends[c - 1];
        const ChartPointIndex::Extremes extremes = movedExtremes(points, index, from, to, wasFrom, before.ends[c],
                                                                 {before.lowest[c], before.highest[c]});
        out.lowest[c] = extremes.lowest;
        out.highest[c] = extremes.highest;
        out.ends[c] = to;
        from = to;
    }
}

}  // namespace

ColumnExtremes::Columns::Columns(double t0, double span, std::size_t columns)
    : t0_(t0),
      span_(span),
      // One multiplication a point instead of a division: it differs from
      // (t − t0) / span × columns only in the last bits, which the slack absorbs.
      scale_(static_cast<double>(columns) / std::max(span, 1e-9)),
      last_(static_cast<double>(columns - 1)),
      columns_(columns) {}

ColumnExtremes ColumnExtremes::of(const SoundChartView& view, std::size_t first, std::size_t end,
                                  const Columns& columns, const ColumnExtremes* before) {
    ZVR_REQUIRE(first <= end && end <= view.count(), "column extremes: a range outside the points");
    const std::size_t n = columns.count();
    ColumnExtremes out{std::vector<double>(n, std::numeric_limits<double>::infinity()),
                       std::vector<double>(n, -std::numeric_limits<double>::infinity()), first, {}, columns.t0(),
                       columns.span()};
    const ChartPoints& points = view.points();
    const bool timed = view.hasOffsets();
    const double interval = view.model().intervalSec;
    const ChartPointIndex* index = view.levels();
    const bool indexPays = index && index->positionsOrdered() && (timed || interval >= 0) &&
                           end - first >= pointsPerColumnForIndex * n;
    // A zoom or a pan moves every column far: searched afresh, it reads less.
    const double secondsPerPoint = columns.span() / static_cast<double>(std::max<std::size_t>(end - first, 1));
    const bool movedFromBefore =
        indexPays && before && before->first == first && before->ends.size() == n && before->lowest.size() == n &&
        before->highest.size() == n && before->ends.back() <= end &&
        std::abs(columns.t0() - before->t0) + std::abs(columns.span() - before->span) <=
            static_cast<double>(movedPointsToReuse) * secondsPerPoint;
    const auto collect = [&](const auto& columnOf, const auto& columnEndOf) {
        if (movedFromBefore) collectMovedColumns(points, *index, first, end, columnOf, columnEndOf, *before, out);
        else if (indexPays) collectColumnsFromIndex(points, *index, first, end, columnEndOf, out);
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
