/*
 * Names parse-error reasons and formats an error for display. One table of reason-name pairs
 * serves lookups in both directions.
 */
#include "core/meter/MemoryImageError.h"

#include <array>
#include <cstdio>

namespace {

// Searched linearly; a reason missing from it gets an empty name, and its name is found by no
// text.
constexpr std::array<std::pair<MemoryImageError::Reason, std::string_view>, 7> reasonNames{{
    {MemoryImageError::Reason::tooShort, "tooShort"},
    {MemoryImageError::Reason::badDirectory, "badDirectory"},
    {MemoryImageError::Reason::badGroupHeader, "badGroupHeader"},
    {MemoryImageError::Reason::badTime, "badTime"},
    {MemoryImageError::Reason::badInterval, "badInterval"},
    {MemoryImageError::Reason::badTrailer, "badTrailer"},
    {MemoryImageError::Reason::endMismatch, "endMismatch"},
}};

}  // namespace

std::string_view MemoryImageError::rawValue(Reason reason) {
    for (const auto& [r, name] : reasonNames) {
        if (r == reason) return name;
    }
    return {};
}

std::optional<MemoryImageError::Reason> MemoryImageError::reasonFromRawValue(std::string_view text) {
    for (const auto& [r, name] : reasonNames) {
        // Only an exact, case-sensitive match returns a reason.
        if (name == text) return r;
    }
    return std::nullopt;
}

std::string MemoryImageError::description() const {
    char hex[32];
    // Upper-case hex with no leading zeros: offset 418 prints as "1A2".
    std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(offset));
    std::string text(rawValue(reason));
    text += " at 0x";
    text += hex;
    if (group) text += " (group " + std::to_string(*group) + ")";
    return text;
}
