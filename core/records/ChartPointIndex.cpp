/*
 * Keeps block minima and maxima of a chart's levels in tiers: the constructor fills tier 0 with
 * one entry per eight levels and folds each tier into the next until one entry remains. Extend
 * adds points one at a time through take, and blockExtremes answers a range from its ragged ends
 * and whole blocks a tier up. Infinite levels sit in sorted index lists outside the tiers.
 */
#include "core/records/ChartPointIndex.h"

#include "common/Trap.h"

#include <algorithm>
#include <cmath>

namespace {

// Tier k's entries each cover 8^(k+1) levels, so a tier-1 entry covers 64.
constexpr std::size_t blockSize = 8;

// The first index at or after `first` is the only one that needs checking.
bool anyWithin(const std::vector<std::size_t>& indices, std::size_t first, std::size_t end) {
    const auto at = std::lower_bound(indices.begin(), indices.end(), first);
    return at != indices.end() && *at < end;
}

}  // namespace

ChartPointIndex::ChartPointIndex(const ChartPoints& points, bool timed) : count_(points.count()) {
    const std::size_t positions = timed ? count_ : 0;
    // Stops at the first NaN or decrease; the flag then stays false and no coarse positions are
    // kept.
    for (std::size_t i = 0; i < positions && positionsOrdered_; ++i)
        positionsOrdered_ =
            !std::isnan(points.offset(i)) && (i == 0 || points.offset(i) >= points.offset(i - 1));
    if (positionsOrdered_) {
        coarsePositions_.reserve((positions + coarseStride - 1) / coarseStride);
        for (std::size_t i = 0; i < positions; i += coarseStride) coarsePositions_.push_back(points.offset(i));
    }
    // Absent and NaN levels touch neither a block nor an infinity list, since a NaN is neither
    // above nor below 0.
    std::vector<Extremes> tier((count_ + blockSize - 1) / blockSize);
    for (std::size_t i = 0; i < count_; ++i) {
        const std::optional<double>& level = points.level(i);
        if (!level) continue;
        if (std::isfinite(*level)) tier[i / blockSize].take(*level);
        else if (*level > 0) positiveInfinities_.push_back(i);
        else if (*level < 0) negativeInfinities_.push_back(i);
    }
    // An empty record leaves a single empty tier, which take needs as tier 0.
    while (tier.size() > 1) {
        std::vector<Extremes> above((tier.size() + blockSize - 1) / blockSize);
        for (std::size_t i = 0; i < tier.size(); ++i) above[i / blockSize].take(tier[i]);
        tiers_.push_back(std::move(tier));
        tier = std::move(above);
    }
    tiers_.push_back(std::move(tier));
}

void ChartPointIndex::extend(const ChartPoints& points, bool timed) {
    ZVR_REQUIRE(points.count() >= count_, "chart point index: extended by fewer points than it holds");
    for (std::size_t i = count_; i < points.count(); ++i) {
        if (timed && positionsOrdered_) {
            positionsOrdered_ =
                !std::isnan(points.offset(i)) && (i == 0 || points.offset(i) >= points.offset(i - 1));
            // Once unordered, coarse positions are dropped and never taken again, since the flag
            // guards this branch.
            if (!positionsOrdered_) coarsePositions_.clear();
            else if (i % coarseStride == 0) coarsePositions_.push_back(points.offset(i));
        }
        take(points.level(i), i);
    }
    count_ = points.count();
}

// Point `index` joins the block of each tier that holds it, the tiers
// growing by an entry where it begins a block, and by a tier where the top
// one comes to hold two blocks.
void ChartPointIndex::take(const std::optional<double>& level, std::size_t index) {
    const bool finite = level && std::isfinite(*level);
    if (level && !finite) {
        if (*level > 0) positiveInfinities_.push_back(index);
        else if (*level < 0) negativeInfinities_.push_back(index);
    }
    std::size_t levelsPerBlock = blockSize;
    for (std::size_t tier = 0;; ++tier, levelsPerBlock *= blockSize) {
        if (tier == tiers_.size()) {
            // The tier below has just grown to two blocks; its first one covers every earlier
            // point and becomes the new top's one block, before the current point is taken into
            // it.
            const Extremes below = tiers_[tier - 1].front();
            tiers_.push_back({below});
        }
        std::vector<Extremes>& blocks = tiers_[tier];
        const std::size_t block = index / levelsPerBlock;
        if (blocks.size() <= block) blocks.resize(block + 1);
        if (finite) blocks[block].take(*level);
        // The first tier with one block is the top, so the walk stops there.
        if (blocks.size() <= 1) break;
    }
}

ChartPointIndex::Extremes ChartPointIndex::finiteExtremes(const ChartPoints& levels,
                                                    std::size_t first, std::size_t end) const {
    // Only the count can be checked; other points of the same count pass.
    ZVR_REQUIRE(levels.count() == count_, "chart point index: queried with other levels than it was made from");
    ZVR_REQUIRE(first <= end && end <= count_, "chart point index: range outside the levels");
    return blockExtremes(levels, 0, first, end);
}

ChartPointIndex::Extremes ChartPointIndex::numberExtremes(const ChartPoints& levels,
                                                    std::size_t first, std::size_t end) const {
    Extremes extremes = finiteExtremes(levels, first, end);
    // Infinities stay out of the tiers, so the range's infinity indices widen the finite extremes
    // here.
    if (anyWithin(negativeInfinities_, first, end)) extremes.lowest = -std::numeric_limits<double>::infinity();
    if (anyWithin(positiveInfinities_, first, end)) extremes.highest = std::numeric_limits<double>::infinity();
    return extremes;
}

// Units of `tier` are levels (tier 0) or blocks of the tier below. The
// ragged ends are read one unit at a time and the whole blocks between them
// one tier up, left to right, so that ties resolve as a pass would.
ChartPointIndex::Extremes ChartPointIndex::blockExtremes(const ChartPoints& levels, std::size_t tier,
                                                   std::size_t first, std::size_t end) const {
    Extremes extremes;
    const auto takeUnits = [&](std::size_t from, std::size_t to) {
        if (tier == 0) {
            for (std::size_t i = from; i < to; ++i)
                if (const auto& level = levels.level(i); level && std::isfinite(*level)) extremes.take(*level);
        } else {
            for (std::size_t i = from; i < to; ++i) extremes.take(tiers_[tier - 1][i]);
        }
    };
    // First 3, end 70 at tier 0 gives whole blocks 1 ..< 8: levels 3..7 are read singly, blocks
    // 1..7 (levels 8..63) through tier 1, then levels 64..69.
    const std::size_t wholeFirst = (first + blockSize - 1) / blockSize;
    const std::size_t wholeEnd = end / blockSize;
    // No whole block lies inside the range, or no tier lies above, so every unit is read here.
    if (wholeFirst >= wholeEnd || tier >= tiers_.size()) {
        takeUnits(first, end);
        return extremes;
    }
    takeUnits(first, wholeFirst * blockSize);
    extremes.take(blockExtremes(levels, tier + 1, wholeFirst, wholeEnd));
    takeUnits(wholeEnd * blockSize, end);
    return extremes;
}
