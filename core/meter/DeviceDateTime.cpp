/*
 * Converts the meter's date and time between six packed BCD bytes, a calendar instant in a time
 * zone, and text. Reading the bytes rejects bad digits and out-of-range fields; date checks that
 * every field fits an int before handing the fields to the calendar, and bcdBytes writes the
 * fields back in the same order that initFromBCD reads them.
 */
#include "core/meter/DeviceDateTime.h"

#include "core/meter/BCD.h"

#include "localtime/LocalTime.h"

#include <cstdio>
#include <limits>

std::optional<DeviceDateTime> DeviceDateTime::initFromBCD(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != 6) return std::nullopt;
    int field[6];
    for (std::size_t i = 0; i < 6; ++i) {
        const auto value = BCD::decode(bytes[i]);
        if (!value) return std::nullopt;
        field[i] = *value;
    }
    const int month = field[1], day = field[2], hour = field[3], minute = field[4], second = field[5];
    // The day is bounded by 31 whatever the month; the year needs no check, as two BCD digits
    // always give 2000...2099.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    // Byte 0 holds the years since 2000, so 0x24 gives 2024.
    return DeviceDateTime{2000 + field[0], month, day, hour, minute, second};
}

DeviceDateTime DeviceDateTime::initFromDate(double instant, const std::optional<TimeZone>& zone) {
    const auto c = LocalTime::calendar(zone).components(instant);
    return DeviceDateTime{c.year, c.month, c.day, c.hour, c.minute, c.second};
}

std::optional<double> DeviceDateTime::date(const TimeZone& zone) const {
    const auto fits = [](std::int64_t field) {
        return field >= std::numeric_limits<int>::min() && field <= std::numeric_limits<int>::max();
    };
    if (!fits(year) || !fits(month) || !fits(day) || !fits(hour) || !fits(minute) || !fits(second)) {
        return std::nullopt;
    }
    DateComponents components;
    components.year = static_cast<int>(year);
    components.month = static_cast<int>(month);
    components.day = static_cast<int>(day);
    components.hour = static_cast<int>(hour);
    components.minute = static_cast<int>(minute);
    components.second = static_cast<int>(second);
    return LocalTime::calendar(zone).date(components);
}

// Every field must lie in 0...99, and the year in 2000...2099, or BCD::encode traps.
std::vector<std::uint8_t> DeviceDateTime::bcdBytes() const {
    return {BCD::encode(year - 2000), BCD::encode(month),  BCD::encode(day),
            BCD::encode(hour),        BCD::encode(minute), BCD::encode(second)};
}

std::string DeviceDateTime::description() const {
    // 128 bytes hold all six fields even at the widest long long values, with their separators.
    char text[128];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), static_cast<long long>(hour),
                  static_cast<long long>(minute), static_cast<long long>(second));
    return text;
}

std::size_t std::hash<DeviceDateTime>::operator()(const DeviceDateTime& t) const noexcept {
    std::size_t h = 0;
    for (const std::int64_t field : {t.year, t.month, t.day, t.hour, t.minute, t.second}) {
        // Multiplying before each field is mixed in makes the result depend on the order of the
        // fields, not only on their values.
        h = h * 1000003u ^ std::hash<std::int64_t>{}(field);
    }
    return h;
}
