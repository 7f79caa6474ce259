#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Why a logger memory image could not be parsed, and where.
struct MemoryImageError {
    enum class Reason { tooShort, badDirectory, badGroupHeader, badTime, badInterval, badTrailer, endMismatch };

    Reason reason = Reason::tooShort;
    std::int64_t offset = 0;        // image position where the fault was found
    std::optional<int> group;       // 1-based group number, when the fault lies in a group

    // The reason's name, " at 0x", the offset in upper-case hex, and
    // " (group N)" when there is a group: "badTrailer at 0x1A2 (group 3)".
    std::string description() const;

    static std::string_view rawValue(Reason reason);
    static std::optional<Reason> reasonFromRawValue(std::string_view text);

    bool operator==(const MemoryImageError&) const = default;
};
