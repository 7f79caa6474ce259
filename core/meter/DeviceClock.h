#pragma once

#include <functional>
#include <string>

// The meter's time of day inside a reading; it carries no date.
struct DeviceClock {
    int hour = 0;
    int minute = 0;
    int second = 0;

    // "%02d:%02d:%02d", for example 09:05:00.
    std::string description() const;

    bool operator==(const DeviceClock&) const = default;
};

template <>
struct std::hash<DeviceClock> {
    std::size_t operator()(const DeviceClock& clock) const noexcept {
        return std::hash<long long>()((static_cast<long long>(clock.hour) * 1000003 + clock.minute) * 1000003 +
                                      clock.second);
    }
};
