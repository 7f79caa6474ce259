#pragma once

#include "common/Trap.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

// Exact ranked levels of a long run, read in place. The levels are counted
// into bins of a key that orders as they do, each bin keeping its least and
// greatest key; a bin that holds a wanted rank and a single key answers at
// once, one with few levels is gathered and selected, and one with many
// different levels is counted again into finer bins. The memory stays
// bounded whatever the length of the run, and the answer is the very sample
// a full ascending sort puts at that rank.
namespace LevelRanks {

inline constexpr std::uint64_t signBit = std::uint64_t{1} << 63;

// An order-preserving key of a finite double. It sets -0.0 just below 0.0,
// so that each key stands for one double and a rank for one sample value.
inline std::uint64_t keyOf(double level) {
    const auto bits = std::bit_cast<std::uint64_t>(level);
    return (bits & signBit) != 0 ? ~bits : bits | signBit;
}

inline double levelOf(std::uint64_t key) {
    return std::bit_cast<double>((key & signBit) != 0 ? key & ~signBit : ~key);
}

// A window of this many levels or fewer is gathered and selected; more are
// counted into at most 2^binBits finer bins first.
inline constexpr std::size_t gatherLimit = std::size_t{1} << 14;
inline constexpr int binBits = 12;

namespace detail {

// A key range that holds wanted positions; its bounds are keys of levels.
struct Window {
    std::uint64_t lowest, highest;
    std::size_t count;                // levels with a key within
    std::size_t below;                // levels with a key below `lowest`
    std::vector<std::size_t> wanted;  // indices of the positions within, ascending

    Window(std::uint64_t lowest, std::uint64_t highest, std::size_t count, std::size_t below)
        : lowest(lowest), highest(highest), count(count), below(below) {}

    struct Bin {
        std::size_t count = 0;
        std::uint64_t lowest = std::numeric_limits<std::uint64_t>::max(), highest = 0;
    };
    bool gathers = false;
    std::vector<std::uint64_t> keys;
    int shift = 0;
    std::vector<Bin> bins;

    // One comparison that is rarely true, where two would each guess wrong
    // half the time on levels outside the window.
    bool holds(std::uint64_t key) const { return key - lowest <= highest - lowest; }

    void prepare() {
        gathers = count <= gatherLimit;
        if (gathers) {
            keys.clear();
            keys.reserve(count);
        } else {
            shift = std::max(0, static_cast<int>(std::bit_width(highest - lowest)) - binBits);
            bins.assign(static_cast<std::size_t>((highest - lowest) >> shift) + 1, Bin{});
        }
    }

    void take(std::uint64_t key) {
        if (gathers) {
            keys.push_back(key);
            return;
        }
        Bin& bin = bins[static_cast<std::size_t>((key - lowest) >> shift)];
        ++bin.count;
        bin.lowest = std::min(bin.lowest, key);
        bin.highest = std::max(bin.highest, key);
    }

    // Places what this pass settled and leaves in `next` the windows still
    // to search.
    void finish(std::span<const std::size_t> positions, std::span<double> out, std::vector<Window>& next) {
        if (gathers) {
            ZVR_REQUIRE(keys.size() == count, "level ranks: a window gathered another count than it counted");
            // Positions come ascending, and a selection leaves every later
            // position behind the one it placed, so each search starts there.
            std::size_t placed = 0;
            for (std::size_t i : wanted) {
                const std::size_t at = positions[i] - below;
                std::nth_element(keys.begin() + static_cast<std::ptrdiff_t>(placed),
                                 keys.begin() + static_cast<std::ptrdiff_t>(at), keys.end());
                placed = at;
                out[i] = levelOf(keys[at]);
            }
            return;
        }
        std::size_t before = below;
        auto wantedIt = wanted.begin();
        for (const Bin& bin : bins) {
            if (wantedIt == wanted.end()) break;
            if (bin.count == 0) continue;
            Window inner(bin.lowest, bin.highest, bin.count, before);
            while (wantedIt != wanted.end() && positions[*wantedIt] < before + bin.count)
                inner.wanted.push_back(*wantedIt++);
            if (!inner.wanted.empty()) next.push_back(std::move(inner));
            before += bin.count;
        }
    }
};

}  // namespace detail

// Writes to out[i] the level at positions[i] (0-based, ascending, each below
// `count`) of the levels sorted ascending by key. forEach(visit) calls
// visit(level) once for each of the `count` finite levels; `lowest` and
// `highest` are their least and greatest keys.
template <class ForEach>
void select(const ForEach& forEach, std::size_t count, std::uint64_t lowest, std::uint64_t highest,
            std::span<const std::size_t> positions, std::span<double> out) {
    ZVR_REQUIRE(positions.size() == out.size() && std::is_sorted(positions.begin(), positions.end()),
                "level ranks: the positions must come ascending, one answer each");
    std::vector<detail::Window> pending(1, detail::Window(lowest, highest, count, 0));
    for (std::size_t i = 0; i < positions.size(); ++i) pending.front().wanted.push_back(i);
    while (!pending.empty()) {
        // A window of one key needs no pass: equal levels are one sample
        // value, however many there are.
        std::erase_if(pending, [&](const detail::Window& window) {
            if (window.lowest != window.highest) return false;
            for (std::size_t i : window.wanted) out[i] = levelOf(window.lowest);
            return true;
        });
        if (pending.empty()) break;
        for (detail::Window& window : pending) window.prepare();
        // The windows are disjoint, so one pass serves them all.
        forEach([&pending](double level) {
            const std::uint64_t key = keyOf(level);
            for (detail::Window& window : pending)
                if (window.holds(key)) {
                    window.take(key);
                    break;
                }
        });
        std::vector<detail::Window> next;
        for (detail::Window& window : pending) window.finish(positions, out, next);
        pending = std::move(next);
    }
}

}  // namespace LevelRanks
