#pragma once

#include "core/records/ChartPoints.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <vector>

// An index of a chart's points, made once per record: block minima and
// maxima over their levels, so that the extremes of any index range cost
// O(log n) reads instead of a pass over the range, and the position of every
// coarseStride-th point, so that a search over the positions can start in a
// small array. It keeps no pointer to the points: a query takes them again
// and they must be the ones it was made from.
class ChartPointIndex {
public:
    // Of no level: lowest above highest.
    struct Extremes {
        double lowest = std::numeric_limits<double>::infinity();
        double highest = -std::numeric_limits<double>::infinity();

        // Written as two comparisons, as a pass in index order keeps them:
        // a NaN changes nothing and of equal levels the first one stays.
        void take(double level) {
            if (level < lowest) lowest = level;
            if (level > highest) highest = level;
        }
        void take(const Extremes& later) {
            if (later.lowest < lowest) lowest = later.lowest;
            if (later.highest > highest) highest = later.highest;
        }
        bool operator==(const Extremes&) const = default;
    };

    // Of the points' levels, and of their offsets when they are `timed`
    // (else they are evenly spaced and have no positions to index).
    ChartPointIndex(const ChartPoints& points, bool timed);

    // Indexes the points past the ones it holds, for points that only ever
    // grow at their end (a live log's): `points` must begin with the ones it
    // was made from, and `timed` be as it was. Each point costs a few
    // comparisons a tier; the index ends as if made from all of them at once.
    void extend(const ChartPoints& points, bool timed);

    // Points apart of the coarse positions.
    static constexpr std::size_t coarseStride = 64;

    std::size_t count() const { return count_; }
    // The positions of every coarseStride-th point from the first, ordered
    // positions only (else empty): a search over the positions can start in
    // this small array and end among coarseStride points of the whole one.
    std::span<const double> coarsePositions() const { return coarsePositions_; }
    // Every position is a number and none lies before the one in front of it
    // (true without positions): then each pixel column's points form one run.
    bool positionsOrdered() const { return positionsOrdered_; }

    // The extremes of the finite levels at first ..< end; absent and
    // non-finite levels are left out.
    Extremes finiteExtremes(const ChartPoints& levels, std::size_t first, std::size_t end) const;
    // The extremes of every level that is a number, infinities included.
    Extremes numberExtremes(const ChartPoints& levels, std::size_t first, std::size_t end) const;

    bool operator==(const ChartPointIndex&) const = default;

private:
    void take(const std::optional<double>& level, std::size_t index);
    Extremes blockExtremes(const ChartPoints& levels, std::size_t tier, std::size_t first,
                           std::size_t end) const;

    std::size_t count_;
    bool positionsOrdered_ = true;
    // tiers_[k] holds one entry per block of blockSize^(k+1) levels, the last
    // one maybe shorter.
    std::vector<std::vector<Extremes>> tiers_;
    // Indices of the levels that are +inf or −inf, ascending; rare.
    std::vector<std::size_t> positiveInfinities_;
    std::vector<std::size_t> negativeInfinities_;
    std::vector<double> coarsePositions_;
};
