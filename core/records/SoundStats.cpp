#include "core/records/SoundStats.h"

#include "common/Trap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Exact ranked levels of a long run, read in place. The levels are counted
// into bins of a key that orders as they do, each bin keeping its least and
// greatest key; a bin that holds a wanted rank and a single key answers at
// once, one with few levels is gathered and selected, and one with many
// different levels is counted again into finer bins. The memory stays
// bounded whatever the length of the run, and the answer is the very sample
// a full ascending sort puts at that rank.

constexpr std::uint64_t signBit = std::uint64_t{1} << 63;

// An order-preserving key of a finite double. It sets -0.0 just below 0.0,
// so that each key stands for one double and a rank for one sample value.
std::uint64_t keyOf(double level) {
    const auto bits = std::bit_cast<std::uint64_t>(level);
    return (bits & signBit) != 0 ? ~bits : bits | signBit;
}

double levelOfKey(std::uint64_t key) {
    return std::bit_cast<double>((key & signBit) != 0 ? key & ~signBit : ~key);
}

// A window of this many levels or fewer is gathered and selected; more are
// counted into at most 2^binBits finer bins first.
constexpr std::size_t gatherLimit = std::size_t{1} << 14;
constexpr int binBits = 12;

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
                out[i] = levelOfKey(keys[at]);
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

// Writes to out[i] the level at positions[i] (0-based, ascending, each below
// `count`) of the levels sorted ascending by key. forEach(visit) calls
// visit(level) once for each of the `count` finite levels; `lowest` and
// `highest` are their least and greatest keys.
template <class ForEach>
void selectRanks(const ForEach& forEach, std::size_t count, std::uint64_t lowest, std::uint64_t highest,
                 std::span<const std::size_t> positions, std::span<double> out) {
    ZVR_REQUIRE(positions.size() == out.size() && std::is_sorted(positions.begin(), positions.end()),
                "level ranks: the positions must come ascending, one answer each");
    std::vector<Window> pending(1, Window(lowest, highest, count, 0));
    for (std::size_t i = 0; i < positions.size(); ++i) pending.front().wanted.push_back(i);
    while (!pending.empty()) {
        // A window of one key needs no pass: equal levels are one sample
        // value, however many there are.
        std::erase_if(pending, [&](const Window& window) {
            if (window.lowest != window.highest) return false;
            for (std::size_t i : window.wanted) out[i] = levelOfKey(window.lowest);
            return true;
        });
        if (pending.empty()) break;
        for (Window& window : pending) window.prepare();
        // The windows are disjoint, so one pass serves them all.
        forEach([&pending](double level) {
            const std::uint64_t key = keyOf(level);
            for (Window& window : pending)
                if (window.holds(key)) {
                    window.take(key);
                    break;
                }
        });
        std::vector<Window> next;
        for (Window& window : pending) window.finish(positions, out, next);
        pending = std::move(next);
    }
}

// The energy of a level, 10^(L/10), remembered by the level's exact bits:
// meters give tenths of a dB, so a long run repeats few levels, and a
// remembered power is the very double the formula gives. The table fills
// to half its size and then only looks up, so probes stay short for runs
// of ever new levels.
class LevelEnergies {
public:
    explicit LevelEnergies(std::size_t levelCount)
        : slots_(std::bit_ceil(std::clamp<std::size_t>(2 * levelCount, 2, maxSlots))),
          shift_(64 - std::countr_zero(slots_.size())) {}

    // The sum plus the level's energy. The sum passes through the rare call
    // for a new level, so that it stays in a register on the common path
    // instead of being spilled around the call on every level.
    double added(double sum, double level) {
        const auto bits = std::bit_cast<std::uint64_t>(level);
        const std::size_t mask = slots_.size() - 1;
        auto at = static_cast<std::size_t>((bits * 0x9e3779b97f4a7c15u) >> shift_);
        while (slots_[at].bits != emptyBits) {
            if (slots_[at].bits == bits) return sum + slots_[at].energy;
            at = (at + 1) & mask;
        }
        return addedNew(sum, level, at);
    }

private:
    [[gnu::noinline, gnu::cold]] double addedNew(double sum, double level, std::size_t at) {
        const double energy = std::pow(10.0, level / 10.0);
        if (2 * (filled_ + 1) <= slots_.size()) {
            slots_[at] = {std::bit_cast<std::uint64_t>(level), energy};
            ++filled_;
        }
        return sum + energy;
    }

    static constexpr std::size_t maxSlots = 4096;
    // The bits of a NaN: never those of a kept level.
    static constexpr std::uint64_t emptyBits = 0x7ff8'dead'0000'0000u;
    struct Slot {
        std::uint64_t bits = emptyBits;
        double energy = 0;
    };
    std::vector<Slot> slots_;
    int shift_;
    std::size_t filled_ = 0;
};

std::size_t percentileRank(std::size_t n, double p) {
    const double k = std::ceil(static_cast<double>(n) * (p / 100.0));
    if (k < 2) return 1;
    return std::min(static_cast<std::size_t>(k), n);
}

constexpr double noLevel = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::optional<SoundStats> SoundStats::of(std::span<const SoundRecord> records) {
    // Records without a level read as NaN, and levels that are not finite
    // are left out.
    auto forEachLevel = [records](auto&& visit) {
        for (const SoundRecord& record : records) {
            const double level = record.value.value_or(noLevel);
            if (std::isfinite(level)) visit(level);
        }
    };

    std::size_t n = 0;
    std::uint64_t lowestKey = std::numeric_limits<std::uint64_t>::max(), highestKey = 0;
    std::optional<double> firstZero, lastZero;
    double energy = 0;
    LevelEnergies energies(records.size());
    // The extremes are kept as keys, in integer registers, as the sum takes
    // the floating ones.
    forEachLevel([&](double level) {
        ++n;
        const std::uint64_t key = keyOf(level);
        lowestKey = std::min(lowestKey, key);
        highestKey = std::max(highestKey, key);
        if (level == 0) [[unlikely]] {
            if (!firstZero) firstZero = level;
            lastZero = level;
        }
        energy = energies.added(energy, level);
    });
    if (n == 0) return std::nullopt;

    // The k-th of a descending sort is the (n-k)-th of an ascending one.
    const std::array<std::size_t, 3> positions{n - percentileRank(n, 90), n - percentileRank(n, 50),
                                               n - percentileRank(n, 10)};
    std::array<double, 3> ranked{};
    selectRanks(forEachLevel, n, lowestKey, highestKey, positions, ranked);

    SoundStats stats;
    stats.count = static_cast<std::int64_t>(n);
    // The first of the lowest and the last of the highest, as a minmax
    // search gives them: equal levels differ only in a zero's sign.
    const double lowest = levelOfKey(lowestKey), highest = levelOfKey(highestKey);
    stats.lmin = lowest == 0 ? *firstZero : lowest;
    stats.lmax = highest == 0 ? *lastZero : highest;
    stats.leq = 10.0 * std::log10(energy / static_cast<double>(n));
    stats.l90 = ranked[0];
    stats.l50 = ranked[1];
    stats.l10 = ranked[2];
    return stats;
}
