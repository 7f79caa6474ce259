#pragma once

#include <optional>

#include "core/meter/Bytes.h"
#include "core/meter/DeviceClock.h"
#include "core/meter/MeterStatus.h"

// One decoded reading frame. Only AFrameCodec builds readings.
struct MeterReading {
    MeterStatus status;
    double live = 0;   // dB
    double value = 0;  // dB
    std::optional<double> maxValue;  // present only in MAX/MIN mode
    std::optional<double> minValue;  // present only in MAX/MIN mode
    DeviceClock clock;
    Bytes raw;  // the frame the reading was decoded from

    MeterReading(MeterStatus status, double live, double value, std::optional<double> maxValue,
                 std::optional<double> minValue, DeviceClock clock, Bytes raw)
        : status(status), live(live), value(value), maxValue(maxValue), minValue(minValue), clock(clock),
          raw(std::move(raw)) {}

    // The level the meter's display shows: MAX or MIN while it shows one of
    // them, falling back to the value when that level is missing.
    double displayValue() const;
    // Both raw bytes of the measured value are zero: the meter had nothing to
    // show. The raw bytes are tested, not the decoded value.
    bool isBlank() const;
    // The LCD's "lo" flag: the displayed level is under the range's floor.
    bool isLo() const;

    // Levels compare as numbers, so a NaN reading never equals itself.
    bool operator==(const MeterReading&) const = default;
};
