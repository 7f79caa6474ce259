#pragma once

#include <cstdint>
#include "localtime/TimeZone.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A wall-clock date-time as the meter stores it: six BCD bytes, year 2000 + YY.
struct DeviceDateTime {
    std::int64_t year = 2000;
    std::int64_t month = 1;
    std::int64_t day = 1;
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    std::int64_t second = 0;

    // Absent unless exactly six valid BCD bytes with month 1...12, day 1...31,
    // hour 0...23, minute and second 0...59. The day is not checked against
    // the month, so 31 February passes.
    static std::optional<DeviceDateTime> initFromBCD(std::span<const std::uint8_t> bytes);

    // The calendar fields of an instant (seconds since 1970 UTC) in the zone,
    // else in the current zone.
    static DeviceDateTime initFromDate(double instant, const std::optional<TimeZone>& zone = std::nullopt);

    // The instant these fields name in the zone; absent when the calendar
    // forms none (31 February, say, which the memory format lets through).
    std::optional<double> date(const TimeZone& zone) const;

    // Every field must fit two BCD digits (year 2000...2099); anything else is
    // a programming error.
    std::vector<std::uint8_t> bcdBytes() const;

    // "yyyy-MM-dd HH:mm:ss"
    std::string description() const;

    bool operator==(const DeviceDateTime&) const = default;
};

template <>
struct std::hash<DeviceDateTime> {
    std::size_t operator()(const DeviceDateTime& t) const noexcept;
};
