#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

#include "core/meter/Bytes.h"
#include "core/meter/MeterReading.h"
#include "core/meter/MeterStatus.h"

// The 15-byte reading frame, the meter's reply to the read command:
// 02 s1 s2 live(2) value(2) max(2) min(2) hh mm ss 03, levels big-endian in
// tenths of a dB, the clock in packed BCD.
namespace AFrameCodec {

inline constexpr int frameLength = 15;
// The highest live level or measured value that decoding accepts.
inline constexpr double maxLevel = 140.0;

// Why a frame did not decode. It has no text: whoever shows it words it.
struct DecodeError {
    struct Length {
        int count = 0;  // the number of bytes given
        bool operator==(const Length&) const = default;
    };
    struct ValueOutOfRange {
        double level = 0;  // dB
        bool operator==(const ValueOutOfRange&) const = default;
    };
    struct Framing {
        bool operator==(const Framing&) const = default;
    };
    struct Clock {
        bool operator==(const Clock&) const = default;
    };

    std::variant<Length, ValueOutOfRange, Framing, Clock> kind;

    bool operator==(const DecodeError&) const = default;
};

// Throws DecodeError; the checks run length, framing, clock digits, clock
// ranges, then levels, and the first that fails decides the error.
MeterReading decode(const Bytes& bytes);

// The first 15-byte window of `bytes` that decodes, for a reply that came in
// pieces or with stray bytes around it. Never throws.
std::optional<MeterReading> scan(const Bytes& bytes);

// The MAX and MIN bytes are written whatever the status says. Clock fields
// must lie within 0...99.
Bytes encode(MeterStatus status, double live, double value, double max, double min, int hour, int minute,
             int second);

// Tenths of a dB, rounded half away from zero, clamped to 0...65535, big-endian.
std::array<std::uint8_t, 2> levelBytes(double level);

}  // namespace AFrameCodec
