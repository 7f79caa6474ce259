#pragma once

#include "localtime/PosixTzRule.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The offsets of one IANA zone, read from the version 2+ part of a TZif file
// (RFC 8536): its transitions, local time types and footer rule.
class TzifZone {
public:
    // Absent when the bytes are not a well-formed version 2+ TZif part.
    static std::optional<TzifZone> parse(std::span<const unsigned char> bytes);

    int offsetAt(std::int64_t second) const;

private:
    std::vector<std::int64_t> transitionTimes_;
    std::vector<std::int32_t> transitionOffsets_;  // offset from each transition on
    std::int32_t initialOffset_ = 0;                // before the first transition
    std::optional<PosixTzRule> footer_;
};
