/*
 * Converts a logger interval between whole seconds and its two BCD bytes, minutes first and
 * seconds second, and hashes the bytes and the seconds together.
 */
#include "core/meter/RecordInterval.h"

#include "common/Trap.h"
#include "core/meter/BCD.h"

RecordInterval::RecordInterval(int seconds) : seconds(seconds) {
    ZVR_REQUIRE(seconds >= 0 && seconds <= 5999, "RecordInterval: seconds outside 0...5999");
    // For example, 125 seconds gives the minutes 2 and the seconds 5, and 5999 gives 99 and 59.
    raw = {BCD::encode(seconds / 60), BCD::encode(seconds % 60)};
}

RecordInterval::RecordInterval(std::vector<std::uint8_t> raw, int seconds)
    : raw(std::move(raw)), seconds(seconds) {}

std::optional<RecordInterval> RecordInterval::initFromRaw(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != 2) return std::nullopt;
    const auto minutes = BCD::decode(bytes[0]);
    const auto secs = BCD::decode(bytes[1]);
    if (!minutes || !secs) return std::nullopt;
    // The bytes are kept as given, so 00 99 and 01 39 both mean 99 seconds yet compare and hash as
    // different intervals.
    return RecordInterval({bytes.begin(), bytes.end()}, *minutes * 60 + *secs);
}

std::size_t std::hash<RecordInterval>::operator()(const RecordInterval& interval) const noexcept {
    std::size_t h = std::hash<int>{}(interval.seconds);
    for (const std::uint8_t b : interval.raw) h = h * 31u + b;
    return h;
}
