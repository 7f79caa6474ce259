/*
 * Converts between the meter's 15-byte reading frame and MeterReading. tryDecode runs the checks
 * in order and returns either a reading or the first DecodeError. decode throws that error, while
 * scan slides a 15-byte window over a longer buffer and keeps the first window that decodes.
 * encode builds a frame from values, using levelBytes for each level and toBcd for each clock
 * field.
 */
#include "core/meter/AFrameCodec.h"

#include <algorithm>
#include <cmath>

#include "common/Trap.h"

namespace AFrameCodec {
namespace {

double level(const Bytes& bytes, std::size_t offset) {
    // Big-endian tenths of a dB: bytes 0x05 0x7A give (5*256+122)/10 = 140.2.
    return (bytes[offset] * 256 + bytes[offset + 1]) / 10.0;
}

bool isBcd(std::uint8_t byte) {
    return (byte >> 4) <= 9 && (byte & 0x0F) <= 9;
}

int fromBcd(std::uint8_t byte) {
    return 10 * (byte >> 4) + (byte & 0x0F);
}

std::uint8_t toBcd(int n) {
    // For example 59 becomes 0x59; a value outside 0...99 traps instead of wrapping into a wrong
    // nibble.
    ZVR_REQUIRE(n >= 0 && n <= 99, "AFrameCodec::encode: clock field outside 0...99");
    return static_cast<std::uint8_t>(((n / 10) << 4) | (n % 10));
}

std::variant<MeterReading, DecodeError> tryDecode(const Bytes& bytes) {
    if (bytes.size() != static_cast<std::size_t>(frameLength))
        return DecodeError{DecodeError::Length{static_cast<int>(bytes.size())}};
    if (bytes[0] != 0x02 || bytes[14] != 0x03) return DecodeError{DecodeError::Framing{}};
    for (std::size_t i = 11; i <= 13; ++i)
        if (!isBcd(bytes[i])) return DecodeError{DecodeError::Clock{}};
    const DeviceClock clock{fromBcd(bytes[11]), fromBcd(bytes[12]), fromBcd(bytes[13])};
    // Valid digits still allow 99, so the ranges are checked separately: 0x25 in byte 11 passes
    // isBcd but is rejected as hour 25.
    if (clock.hour > 23 || clock.minute > 59 || clock.second > 59) return DecodeError{DecodeError::Clock{}};
    const double live = level(bytes, 3);
    const double value = level(bytes, 5);
    if (live > maxLevel) return DecodeError{DecodeError::ValueOutOfRange{live}};
    if (value > maxLevel) return DecodeError{DecodeError::ValueOutOfRange{value}};
    const MeterStatus status(bytes[1], bytes[2]);
    std::optional<double> maxValue, minValue;
    // MAX and MIN are read only when the status reports max/min mode; otherwise they stay absent
    // even though the frame carries their bytes.
    if (status.maxMinMode()) {
        maxValue = level(bytes, 7);
        minValue = level(bytes, 9);
    }
    return MeterReading(status, live, value, maxValue, minValue, clock, bytes);
}

}  // namespace

MeterReading decode(const Bytes& bytes) {
    auto result = tryDecode(bytes);
    if (auto* error = std::get_if<DecodeError>(&result)) throw *error;
    return std::get<MeterReading>(std::move(result));
}

std::optional<MeterReading> scan(const Bytes& bytes) {
    if (bytes.size() < static_cast<std::size_t>(frameLength)) return std::nullopt;
    for (std::size_t i = 0; i + frameLength <= bytes.size(); ++i) {
        // The markers are tested before any copy is made, so most offsets cost no allocation; a
        // window with both markers that still fails, on its clock say, is passed over and the
        // search goes on.
        if (bytes[i] != 0x02 || bytes[i + frameLength - 1] != 0x03) continue;
        auto result = tryDecode(Bytes(bytes.begin() + i, bytes.begin() + i + frameLength));
        if (auto* reading = std::get_if<MeterReading>(&result)) return std::move(*reading);
    }
    return std::nullopt;
}

Bytes encode(MeterStatus status, double live, double value, double max, double min, int hour, int minute,
             int second) {
    Bytes frame;
    frame.reserve(frameLength);
    frame.push_back(0x02);
    frame.push_back(status.s1);
    frame.push_back(status.s2);
    for (double each : {live, value, max, min}) {
        const auto pair = levelBytes(each);
        frame.insert(frame.end(), pair.begin(), pair.end());
    }
    frame.push_back(toBcd(hour));
    frame.push_back(toBcd(minute));
    frame.push_back(toBcd(second));
    frame.push_back(0x03);
    return frame;
}

std::array<std::uint8_t, 2> levelBytes(double level) {
    ZVR_REQUIRE(std::isfinite(level), "AFrameCodec::levelBytes: level is not finite");
    // std::round rounds halves away from zero. Clamping in double first keeps
    // huge levels from overflowing the integer conversion.
    const double tenths = std::clamp(std::round(level * 10), 0.0, 65535.0);
    // After the clamp, tenths lies in 0...65535, so the conversion cannot overflow: 94.25 gives
    // 942.5, rounded to 943, which is bytes 0x03 0xAF.
    const auto n = static_cast<unsigned>(tenths);
    return {static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n & 0xFF)};
}

}  // namespace AFrameCodec
