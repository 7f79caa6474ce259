#pragma once

#include <cstddef>
#include <cstdint>

// The zone database compiled in at build time (see tzdata.cmake). Every blob
// is the version 2+ part of one TZif file, starting at its second header.
struct TzdataName {
    const char* name;
    std::uint32_t blob;
};

extern "C" const unsigned char zvrTzdataBlob[];
// zvrTzdataBlobCount + 1 offsets into zvrTzdataBlob: blob i spans [i, i + 1).
extern "C" const std::uint32_t zvrTzdataOffsets[];

extern const char zvrTzdataVersion[];
extern const std::size_t zvrTzdataBlobCount;
// Sorted by byte value.
extern const TzdataName zvrTzdataNames[];
extern const std::size_t zvrTzdataNameCount;
