/*
 * Copies the meter's memory image block by block. An optional status read first refuses if the
 * meter is recording. The download command must then come back as an exact echo. Each block is
 * acknowledged if its checksum holds and rejected otherwise. The first good block is read as the
 * directory, which gives the total block count. After the last block the port is drained and the
 * collected payloads are parsed into a MemoryImage. The send and receive helpers swallow transport
 * errors, so a lost write shows up only as a missing reply.
 */
#include "serial/MemoryDownload.h"

#include "core/meter/CommandFrame.h"
#include "core/meter/Hex.h"
#include "serial/MeterLink.h"
#include "serial/SerialError.h"

#include <numeric>

namespace MemoryDownload {

namespace {

constexpr int echoTimeoutMs = 1500;
constexpr int drainTimeoutMs = 300;
constexpr int maxRejects = 3;

// Accumulates in unsigned and truncates to a byte, giving the sum modulo 256: 200 + 100 = 300
// becomes 44.
std::uint8_t sum(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

void send(SerialTransport& port, const Bytes& frame) {
    try {
        port.write(frame);
    } catch (const SerialError&) {
        // Counts as sent: the reply read that follows simply finds nothing.
    }
}

Bytes receive(SerialTransport& port, int count, int timeoutMs) {
    try {
        return port.read(count, timeoutMs);
    } catch (const SerialError&) {
        return {};
    }
}

}  // namespace

bool isValidBlock(std::span<const std::uint8_t> bytes) {
    // The size test runs first, so the index of the checksum byte is in range; an empty read fails
    // here.
    return bytes.size() == blockLength && bytes[payloadLength] == sum(bytes.first(payloadLength));
}

Bytes checksummed(std::span<const std::uint8_t> bytes) {
    Bytes block(bytes.begin(), bytes.end());
    block.push_back(sum(bytes));
    return block;
}

Outcome run(MeterLink& link, bool checkRecording, int blockTimeoutMs, const Progress& progress) {
    SerialTransport& port = link.port();
    const int frameLength = link.frameLength;

    if (checkRecording) {
        const auto reading = link.readReading(3);
        if (!reading) return Outcome::NoResponse{};
        if (reading->status.recording()) return Outcome::Recording{};
    }

    const Bytes command = CommandFrame::build(MeterCommand::download, frameLength);
    // Stale bytes are purged first so that they are not mistaken for the echo.
    port.purge();
    send(port, command);
    const Bytes echo = receive(port, frameLength, echoTimeoutMs);
    if (echo.empty()) return Outcome::NoResponse{};
    if (echo != command) return Outcome::Failed{"unexpected reply " + Hex::string(echo, " "), {}};

    const Bytes ack = CommandFrame::build(MeterCommand::ack, frameLength);
    const Bytes nack = CommandFrame::build(MeterCommand::nack, frameLength);
    Bytes image;
    int total = 0;
    int rejects = 0;
    for (;;) {
        const Bytes block = receive(port, blockLength, blockTimeoutMs);
        if (isValidBlock(block)) {
            image.insert(image.end(), block.begin(), block.begin() + payloadLength);
            // Only whole 64-byte payloads are appended, so dividing by 64 gives the count of good
            // blocks.
            const int received = static_cast<int>(image.size()) / payloadLength;
            // Until the first block is parsed, total is 0. The directory then sets the count that
            // ends the loop; a count of 0 or 1 ends it after this block.
            if (received == 1) {
                const auto directory = MemoryDirectory::initFromRaw(image);
                if (!directory) return Outcome::Failed{"bad directory", image};
                total = directory->blockCount();
            }
            if (progress && !progress(received, total)) return Outcome::Cancelled{image};
            send(port, ack);
            rejects = 0;
            if (received >= total) break;
        } else if (block.empty()) {
            // An empty read means a timeout or a failed read; the text gives the number of blocks
            // already received.
            return Outcome::Failed{"no block after " + std::to_string(image.size() / payloadLength), image};
        } else {
            // The counter is reset by each good block. Three consecutive bad blocks are each
            // rejected, and a fourth fails the download.
            if (rejects >= maxRejects) return Outcome::Failed{"checksum errors", image};
            // The rest of the bad block is purged before the rejection, so the resent block starts
            // on a clean read.
            port.purge();
            send(port, nack);
            ++rejects;
        }
    }

    // Whatever the meter still sends within 300 ms is read and discarded, then purged, leaving the
    // port quiet.
    receive(port, blockLength, drainTimeoutMs);
    port.purge();

    // A parse failure becomes Failed, and it keeps the raw bytes so the caller still has them.
    try {
        auto parsed = MemoryImage::parse(image);
        return Outcome::Completed{std::move(parsed), std::move(image)};
    } catch (const MemoryImageError& error) {
        return Outcome::Failed{error.description(), image};
    }
}

}  // namespace MemoryDownload
