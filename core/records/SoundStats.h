#pragma once

#include "core/records/SoundRecord.h"

#include <cstdint>
#include <optional>
#include <span>

// The summary of a run of levels: count, highest and lowest level, the
// energy mean Leq and the levels reached or exceeded by 10, 50 and 90 % of
// the samples. Every sample weighs the same, whatever its spacing in time.
struct SoundStats {
    std::int64_t count = 0;
    double lmax = 0;
    double lmin = 0;
    double leq = 0;
    double l10 = 0;
    double l50 = 0;
    double l90 = 0;

    // The summary of the records' levels, read in place. Records without a
    // level and levels that are not finite are left out; absent when no
    // level remains. The ranked levels are samples of the run: where a rank
    // falls among zeros of both signs, 0.0 ranks above -0.0.
    static std::optional<SoundStats> of(std::span<const SoundRecord> records);

    friend bool operator==(const SoundStats&, const SoundStats&) = default;
};
