#pragma once

#include "core/meter/MemoryGroup.h"
#include "core/meter/MemoryImageError.h"
#include "core/meter/RecordInterval.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The first 64-byte block of the logger memory.
struct MemoryDirectory {
    int groupCount = 0;
    int endAddress = 0;  // address of the last byte of the last group
    std::optional<RecordInterval> currentInterval;
    std::vector<std::uint8_t> raw;  // the first 64 bytes

    // Absent when fewer than 64 bytes are given; nothing else is checked.
    static std::optional<MemoryDirectory> initFromRaw(std::span<const std::uint8_t> bytes);
    static const std::vector<std::uint8_t>& defaultModelTag();

    std::vector<std::uint8_t> modelTag() const;
    // The 64-byte blocks that hold addresses 0 to endAddress.
    int blockCount() const;

    bool operator==(const MemoryDirectory&) const = default;
};

// The parsed logger memory: a directory and the groups in image order.
struct MemoryImage {
    static constexpr int firstGroupAddress = 0x100;

    MemoryDirectory directory;
    std::vector<MemoryGroup> groups;

    // Throws MemoryImageError at the first fault.
    static MemoryImage parse(std::span<const std::uint8_t> bytes);

    // The image bytes, padded with FF to whole 64-byte blocks. The groups'
    // own index and address are ignored: positions follow from the order.
    static std::vector<std::uint8_t> build(const std::vector<MemoryGroup>& groups,
                                           const RecordInterval& interval,
                                           std::span<const std::uint8_t> modelTag);

    bool operator==(const MemoryImage&) const = default;
};
