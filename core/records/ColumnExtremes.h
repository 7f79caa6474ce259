#pragma once

#include "core/records/SoundChartView.h"

#include <cstddef>
#include <vector>

// The lowest and highest finite level of each pixel column a chart's points
// fall in, as a chart draws them once its points outnumber its columns.
struct ColumnExtremes {
    // The pixel column of a position: `columns` columns across the seconds
    // t0 ... t0 + span. Every point finds one, a NaN or an early one the
    // first, a late one the last.
    class Columns {
    public:
        Columns(double t0, double span, std::size_t columns);
        std::size_t count() const { return columns_; }
        double t0() const { return t0_; }
        double span() const { return span_; }
        std::size_t operator()(double seconds) const {
            const double f = position(seconds);
            // Written so that a NaN lands in column 0 rather than in a cast.
            return !(f >= 1) ? 0 : f >= last_ ? columns_ - 1 : static_cast<std::size_t>(f);
        }
        // Whether the column of a position lies past `column`, a column but
        // the last: the same answer as the column's, in fewer steps.
        bool past(double seconds, std::size_t column) const {
            return position(seconds) >= static_cast<double>(column + 1);
        }

    private:
        // Points exactly one column apart (one more point than columns) fall
        // on the column boundaries, and rounding would drop some of them just
        // below theirs, leaving a column empty and a gapless line broken. A
        // millionth of a pixel is far below what rounding can add and far
        // below what anyone can see.
        static constexpr double columnSlack = 1e-6;

        double position(double seconds) const { return (seconds - t0_) * scale_ + columnSlack; }

        double t0_, span_, scale_, last_;
        std::size_t columns_;
    };

    // The points about where a column ended, as a paint found from the last
    // one's read them: their seconds and levels, so that the next paint,
    // whose column ends each lie tens of kilobytes apart in a long record
    // but moved by a point or so, finds where each one ends now and which
    // points crossed it here instead of in the record. The edge holds
    // `count` points from index `first`; they lie in `edgePoints` from
    // Edge::size times its column on.
    struct Edge {
        // A read of the record costs a scattered miss and a page walk
        // whatever its length: 64 points serve a column end for dozens of
        // samples before it is read again, and a chart of a thousand
        // columns keeps about a megabyte of them.
        static constexpr std::size_t size = 64;
        std::size_t first = 0;
        std::size_t count = 0;  // none before the first such paint

        bool holds(std::size_t index) const { return index - first < count; }
    };
    struct EdgePoint {
        double seconds = 0;
        double level = 0;  // NaN where the point has no level
    };

    // Per column; lowest above highest where no finite level falls.
    std::vector<double> lowest;
    std::vector<double> highest;
    // Where each column's points end, when they were found by search (else
    // empty), from `first` on, and the seconds the columns lie across.
    std::size_t first = 0;
    std::vector<std::size_t> ends;
    double t0 = 0, span = 0;
    // About the end of each column but the last, when its columns were
    // found from the last paint's (else empty).
    std::vector<Edge> edges;
    std::vector<EdgePoint> edgePoints;

    // Of the view's points first ..< end (below its count). With the view's
    // index, ordered positions and many points a column, each column's
    // points are found by search and their extremes read from the index;
    // else one pass reads every point. Both give the same numbers.
    //
    // `before`, when given, holds the extremes of the same points (or of
    // fewer of them, before they grew at their end), as found by search for
    // as many columns from the same first point: when the seconds moved by
    // the time of a few points only, each column's end is searched outwards
    // from where it lay before, and a column that moved by a few points
    // takes its extremes from before, with the points that joined it,
    // unless one that left it held one of them. A live log's
    // chart, whose columns each shift by a point or so with every sample,
    // thus reads a few points a column instead of searching the record
    // again, and those from its edges, which are read from the record again
    // only when a column's end leaves them. The numbers are the same.
    // `before` is spent: the result is made in its storage.
    static ColumnExtremes of(const SoundChartView& view, std::size_t first, std::size_t end, const Columns& columns,
                             ColumnExtremes* before = nullptr);
};
