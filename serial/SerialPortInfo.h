#pragma once

#include <functional>
#include <optional>
#include <string>

// One entry of the port list.
struct SerialPortInfo {
    std::string name;  // such as COM3
    std::optional<std::string> friendlyName;

    // What the port menu shows.
    const std::string& label() const { return friendlyName ? *friendlyName : name; }

    bool operator==(const SerialPortInfo&) const = default;
};

template <>
struct std::hash<SerialPortInfo> {
    std::size_t operator()(const SerialPortInfo& info) const noexcept {
        const std::size_t h = std::hash<std::string>()(info.name);
        return info.friendlyName ? h ^ (std::hash<std::string>()(*info.friendlyName) * 31 + 1) : h;
    }
};
