#pragma once

#include "core/meter/DeviceDateTime.h"
#include "core/meter/MeterModes.h"
#include "core/meter/RecordInterval.h"

#include <cstdint>
#include <vector>

// One stored recording of the meter's logger memory.
struct MemoryGroup {
    int index = 1;             // 1 for the first group of an image
    int address = 0;           // position of the group's first byte in the image
    std::uint8_t flags = 0;    // the meter's first status byte when the recording started
    DeviceDateTime start;
    RecordInterval interval{1};
    std::vector<double> values;  // dB, in recording order

    // Read from flags bits 3 (A, else C) and 4 (FAST, else SLOW).
    FrequencyWeighting weighting() const { return (flags & 0x08) ? FrequencyWeighting::a : FrequencyWeighting::c; }
    TimeWeighting timeWeighting() const { return (flags & 0x10) ? TimeWeighting::fast : TimeWeighting::slow; }

    int byteCount() const { return 16 + 2 * static_cast<int>(values.size()); }
    int endAddress() const { return address + byteCount() - 1; }
    // Seconds from the first sample to the last.
    std::int64_t duration() const;

    // The group's bytes in the image format. More than 65535 values, a start
    // outside 2000...2099 or a value whose tenths are not a finite 64-bit
    // number is a programming error.
    std::vector<std::uint8_t> encode() const;

    bool operator==(const MemoryGroup&) const = default;
};
