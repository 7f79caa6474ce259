#pragma once

#include "common/TaggedUnion.h"
#include "core/meter/Bytes.h"
#include "core/meter/MemoryImage.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

class MeterLink;

// Copies a meter's logger memory over an open link: the "P" command, then
// 65-byte blocks (64 data bytes and their sum modulo 256), each accepted with
// "y" or rejected with "n".
namespace MemoryDownload {

inline constexpr int blockLength = 65;
inline constexpr int payloadLength = 64;

// How a download ended.
struct OutcomeCases {
    // Every block arrived and the image parsed.
    struct Completed {
        MemoryImage image;
        Bytes raw;  // all blocks, 64 bytes each
        bool operator==(const Completed&) const = default;
    };
    // The progress function asked to stop.
    struct Cancelled {
        Bytes partial;
        bool operator==(const Cancelled&) const = default;
    };
    // The meter answered wrongly, blocks were lost or bad, or the image did not parse.
    struct Failed {
        std::string text;
        Bytes partial;
        bool operator==(const Failed&) const = default;
    };
    // No answer to the status check or to the download command.
    struct NoResponse {
        bool operator==(const NoResponse&) const = default;
    };
    // The meter is recording; nothing was sent for the download.
    struct Recording {
        bool operator==(const Recording&) const = default;
    };
};
struct Outcome : OutcomeCases,
                 TaggedUnion<OutcomeCases::Completed, OutcomeCases::Cancelled, OutcomeCases::Failed,
                             OutcomeCases::NoResponse, OutcomeCases::Recording> {
    using TaggedUnion::TaggedUnion;
};

// Called after every good block with the blocks received so far and the
// total (always known by then); returning false cancels.
using Progress = std::function<bool(int blocks, std::optional<int> total)>;

// Blocks the calling thread for the whole exchange. Transport errors never
// surface: a failed write counts as sent, a failed read as no bytes.
Outcome run(MeterLink& link, bool checkRecording, int blockTimeoutMs, const Progress& progress);

// Exactly 65 bytes whose last is the sum of the first 64 modulo 256.
bool isValidBlock(std::span<const std::uint8_t> bytes);

// The bytes followed by their sum modulo 256.
Bytes checksummed(std::span<const std::uint8_t> bytes);

}  // namespace MemoryDownload
