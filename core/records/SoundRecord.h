#pragma once

#include <optional>

// One sample of a record. Times are instants: seconds since 1970-01-01
// 00:00:00 UTC.
struct SoundRecord {
    double time = 0;
    std::optional<double> value;  // dB; absent when the sample carries no level
    bool over = false;            // above the measuring range
    bool under = false;           // below the measuring range

    SoundRecord(double time, std::optional<double> value = std::nullopt, bool over = false, bool under = false)
        : time(time), value(value), over(over), under(under) {}

    friend bool operator==(const SoundRecord&, const SoundRecord&) = default;
};
