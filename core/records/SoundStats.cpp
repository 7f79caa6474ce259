#include "core/records/SoundStats.h"

#include "core/records/LevelRanks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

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

// One implementation for every kind of input: `levelOf` reads a sample's
// level, NaN when it has none; levels that are not finite are left out.
template <class Sample, class LevelOf>
std::optional<SoundStats> summarise(std::span<const Sample> samples, LevelOf levelOf) {
    auto forEachLevel = [&](auto&& visit) {
        for (const Sample& sample : samples) {
            const double level = levelOf(sample);
            if (std::isfinite(level)) visit(level);
        }
    };

    std::size_t n = 0;
    std::uint64_t lowestKey = std::numeric_limits<std::uint64_t>::max(), highestKey = 0;
    std::optional<double> firstZero, lastZero;
    double energy = 0;
    LevelEnergies energies(samples.size());
    // The extremes are kept as keys, in integer registers, as the sum takes
    // the floating ones.
    forEachLevel([&](double level) {
        ++n;
        const std::uint64_t key = LevelRanks::keyOf(level);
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
    LevelRanks::select(forEachLevel, n, lowestKey, highestKey, positions, ranked);

    SoundStats stats;
    stats.count = static_cast<std::int64_t>(n);
    // The first of the lowest and the last of the highest, as a minmax
    // search gives them: equal levels differ only in a zero's sign.
    const double lowest = LevelRanks::levelOf(lowestKey), highest = LevelRanks::levelOf(highestKey);
    stats.lmin = lowest == 0 ? *firstZero : lowest;
    stats.lmax = highest == 0 ? *lastZero : highest;
    stats.leq = 10.0 * std::log10(energy / static_cast<double>(n));
    stats.l90 = ranked[0];
    stats.l50 = ranked[1];
    stats.l10 = ranked[2];
    return stats;
}

constexpr double noLevel = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::optional<SoundStats> SoundStats::init(std::span<const std::optional<double>> levels) {
    return summarise(levels, [](const std::optional<double>& level) { return level.value_or(noLevel); });
}

std::optional<SoundStats> SoundStats::init(std::span<const SoundRecord> records) {
    return summarise(records, [](const SoundRecord& record) { return record.value.value_or(noLevel); });
}

std::optional<SoundStats> SoundStats::initFromLevels(std::span<const double> levels) {
    return summarise(levels, [](double level) { return level; });
}
