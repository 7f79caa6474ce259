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

// The level as the extremes take it, NaN for none: absent and non-finite
// levels are left out alike.
double levelOrNaN(const std::optional<double>& level) {
    return level.value_or(std::numeric_limits<double>::quiet_NaN());
}

// One column's edge and the points it holds.
class HeldEdge {
public:
    HeldEdge(ColumnExtremes::Edge& edge, ColumnExtremes::EdgePoint* points) : edge_(&edge), points_(points) {}
    bool holds(std::size_t index) const { return edge_->holds(index); }
    // Held only.
    double seconds(std::size_t index) const { return points_[index - edge_->first].seconds; }
    double level(std::size_t index) const { return points_[index - edge_->first].level; }

    // Holds the points about `at`, a column's end, reading them from the
    // record only where it does not hold them already.
    void refit(const ChartPoints& points, bool timed, std::size_t at);

private:
    void read(const ChartPoints& points, bool timed, std::size_t at);

    ColumnExtremes::Edge* edge_;
    ColumnExtremes::EdgePoint* points_;
};

// Points an edge holds before its column's end, and the fewest it holds
// after it before it is read again: a column end that moves by a few
// points a paint is read from the record again every few paints, and one
// that stays or steps back by a point finds the point before it held.
constexpr std::size_t edgeBehind = 2;
constexpr std::size_t edgeAhead = 4;

void HeldEdge::refit(const ChartPoints& points, bool timed, std::size_t at) {
    const std::size_t count = points.count();
    const std::size_t low = at > 0 ? at - 1 : 0, high = std::min(at + edgeAhead, count);
    if (!edge_->holds(low) || high > edge_->first + edge_->count) read(points, timed, at);
}

void HeldEdge::read(const ChartPoints& points, bool timed, std::size_t at) {
    const std::size_t count = points.count();
    edge_->first = at - std::min(at, edgeBehind);
    edge_->count = std::min(ColumnExtremes::Edge::size, count - std::min(edge_->first, count));
    for (std::size_t k = 0; k < edge_->count; ++k) {
        const std::size_t i = edge_->first + k;
        points_[k] = {timed ? points.offset(i) : 0, levelOrNaN(points.level(i))};
    }
}

// The first index of from ..< end whose column lies past `column`, or end,
// walked to from `guess` over the edge's points: none where the walk would
// leave them. The columns of from ..< end must never decrease.
inline std::optional<std::size_t> walkedEnd(const HeldEdge& edge, const ColumnExtremes::Columns& columns,
                                            std::size_t from, std::size_t end, std::size_t column,
                                            std::size_t guess) {
    const auto held = [&](std::size_t i) { return i == end || edge.holds(i); };
    const auto past = [&](std::size_t i) { return i == end || columns.past(edge.seconds(i), column); };
    std::size_t at = std::clamp(guess, from, end);
    if (!held(at)) return std::nullopt;
    if (past(at)) {
        for (; at > from; --at) {
            if (!held(at - 1)) return std::nullopt;
            if (!past(at - 1)) return at;
        }
        return from;
    }
    while (true) {
        ++at;
        if (!held(at)) return std::nullopt;
        if (past(at)) return at;
    }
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

// collectColumnsFromIndex, each column's end searched from where it lay at
// the last paint, whose extremes, ends and edges `out` holds and which it
// changes in place: first among the column's edge and then in the record.
// A column keeps its extremes, with the points that crossed its ends into
// it, when it moved by a few points and no point that left it held one of
// them (levels equal to them, signed zeros alike); else they are read from
// the index. Points that join a column at its start come before its own,
// as a pass in index order takes them.
template <class Column, class ColumnEnd>
void collectMovedColumns(const ChartPoints& points, const ChartPointIndex& index, bool timed,
                         const ColumnExtremes::Columns& columns, std::size_t end, const Column& columnOf,
                         const ColumnEnd& columnEndOf, ColumnExtremes& out) {
    using Edge = ColumnExtremes::Edge;
    const std::size_t n = out.lowest.size();
    if (out.edges.size() != n - 1) {
        out.edges.assign(n - 1, Edge{});
        out.edgePoints.assign((n - 1) * Edge::size, {});
    }
    Edge noEdge;
    const auto edgeOf = [&](std::size_t c) {
        return c + 1 < n ? HeldEdge(out.edges[c], &out.edgePoints[c * Edge::size]) : HeldEdge(noEdge, nullptr);
    };
    // Each column's end lies tens of kilobytes from the next column's in a
    // long record: where its edge is read again, the read is asked for ahead.
    constexpr std::size_t columnsAhead = 16;
    const auto prefetch = [&](std::size_t c) {
        if (c + 1 >= n) return;
        const std::size_t at = out.ends[c], count = points.count();
        if (edgeOf(c).holds(std::min(at + edgeAhead + 1, count - 1))) return;
        for (std::size_t i = at - std::min(at, edgeBehind) + 1; i < std::min(count, at + Edge::size); i += 2)
            points.prefetch(i);
    };
    for (std::size_t c = 0; c < columnsAhead; ++c) prefetch(c);
    const auto distance = [](std::size_t a, std::size_t b) { return a > b ? a - b : b - a; };
    const auto heldExtreme = [&](double level, std::size_t c) {
        return level == out.lowest[c] || level == out.highest[c];
    };
    std::size_t from = out.first, wasFrom = out.first;
    // A point that left this column held one of its extremes.
    bool leftHeldExtreme = false;
    for (std::size_t c = 0; c < n; ++c) {
        prefetch(c + columnsAhead);
        const bool last = c + 1 == n;
        HeldEdge edge = edgeOf(c);
        const std::size_t wasTo = out.ends[c];
        std::size_t to = end;
        // Where the column's end was found among its edge's points, which
        // then hold those about it.
        bool walked = false;
        if (!last) {
            std::optional<std::size_t> near = timed ? walkedEnd(edge, columns, from, end, c, wasTo) : std::nullopt;
            walked = near.has_value();
            if (!near) near = columnEndNear(columnOf, from, end, c, wasTo);
            to = near ? *near : columnEndOf(from, c);
        }
        bool nextLeftHeldExtreme = false;
        if (to != wasTo && distance(to, wasTo) <= movedPointsToReuse) {
            const auto levelAt = [&](std::size_t i) {
                return edge.holds(i) ? edge.level(i) : levelOrNaN(points.level(i));
            };
            if (to > wasTo) {
                // From the next column's start to this one's end.
                ChartPointIndex::Extremes extremes{out.lowest[c], out.highest[c]};
                for (std::size_t i = wasTo; i < to; ++i) {
                    const double level = levelAt(i);
                    if (!std::isfinite(level)) continue;
                    extremes.take(level);
                    if (!last && heldExtreme(level, c + 1)) nextLeftHeldExtreme = true;
                }
                out.lowest[c] = extremes.lowest;
                out.highest[c] = extremes.highest;
            } else {
                // From this column's end to the next one's start.
                ChartPointIndex::Extremes joined;
                for (std::size_t i = to; i < wasTo; ++i) {
                    const double level = levelAt(i);
                    if (!std::isfinite(level)) continue;
                    if (heldExtreme(level, c)) leftHeldExtreme = true;
                    joined.take(level);
                }
                joined.take({out.lowest[c + 1], out.highest[c + 1]});
                out.lowest[c + 1] = joined.lowest;
                out.highest[c + 1] = joined.highest;
            }
        }
        if (leftHeldExtreme || wasFrom >= wasTo || from >= wasTo || to <= wasFrom ||
            distance(from, wasFrom) > movedPointsToReuse || distance(to, wasTo) > movedPointsToReuse) {
            const ChartPointIndex::Extremes extremes = index.finiteExtremes(points, from, to);
            out.lowest[c] = extremes.lowest;
            out.highest[c] = extremes.highest;
        }
        out.ends[c] = to;
        if (!last && (to != wasTo || !walked)) edge.refit(points, timed, to);
        leftHeldExtreme = nextLeftHeldExtreme;
        wasFrom = wasTo;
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
                                  const Columns& columns, ColumnExtremes* before) {
    ZVR_REQUIRE(first <= end && end <= view.count(), "column extremes: a range outside the points");
    const std::size_t n = columns.count();
    const ChartPoints& points = view.points();
    const bool timed = view.hasOffsets();
    const double interval = view.model().intervalSec;
    const ChartPointIndex* index = view.levels();
    const bool indexPays = index && index->positionsOrdered() && (timed || interval >= 0) &&
                           end - first >= pointsPerColumnForIndex * n;
    // A zoom or a pan moves every column far: searched afresh, it reads less.
    const double secondsPerPoint = columns.span() / static_cast<double>(std::max<std::size_t>(end - first, 1));
    const bool movedFromBefore =
        indexPays && n > 0 && before && before->first == first && before->ends.size() == n &&
        before->lowest.size() == n && before->highest.size() == n && before->ends.back() <= end &&
        std::abs(columns.t0() - before->t0) + std::abs(columns.span() - before->span) <=
            static_cast<double>(movedPointsToReuse) * secondsPerPoint;
    // Made in what before held, so that a paint found from the last one
    // allocates nothing.
    ColumnExtremes out = before ? std::move(*before) : ColumnExtremes{};
    if (!movedFromBefore) {
        out.lowest.assign(n, std::numeric_limits<double>::infinity());
        out.highest.assign(n, -std::numeric_limits<double>::infinity());
        out.ends.clear();
        out.edges.clear();
        out.edgePoints.clear();
    }
    out.first = first;
    out.t0 = columns.t0();
    out.span = columns.span();
    const auto collect = [&](const auto& columnOf, const auto& columnEndOf) {
        if (movedFromBefore) collectMovedColumns(points, *index, timed, columns, end, columnOf, columnEndOf, out);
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
