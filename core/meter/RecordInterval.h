#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The logger interval as stored: BCD minutes, BCD seconds.
struct RecordInterval {
    std::vector<std::uint8_t> raw;
    int seconds = 0;

    // seconds must lie in 0...5999; anything else is a programming error.
    explicit RecordInterval(int seconds);

    // Absent unless exactly two valid BCD bytes. The seconds byte is not
    // limited to 59: 00 99 reads as 99 seconds.
    static std::optional<RecordInterval> initFromRaw(std::span<const std::uint8_t> bytes);

    bool operator==(const RecordInterval&) const = default;

private:
    RecordInterval(std::vector<std::uint8_t> raw, int seconds);
};

template <>
struct std::hash<RecordInterval> {
    std::size_t operator()(const RecordInterval& interval) const noexcept;
};
