// zvr-test-meter-peer: a minimal meter on standard input and output for the
// Wine tests of the Windows serial port. It answers command frames of 8 or
// 10 bytes: "A" with a fixed reading frame full of 0x11 and 0x13 (XON and
// XOFF, which a line with software flow control would swallow), "K" with
// "322" and a carriage return, and every control command with its echo.
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "core/meter/AFrameCodec.h"
#include "core/meter/CommandFrame.h"
#include "core/meter/MeterCommand.h"

namespace {

// 02 11 13 01 11 01 13 13 11 11 13 11 13 11 03
Bytes readingFrame() {
    return AFrameCodec::encode(MeterStatus(0x11, 0x13), 27.3, 27.5, 488.1, 437.1, 11, 13, 11);
}

bool writeAll(const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<Bytes> answer(const Bytes& frame) {
    const auto letter = CommandFrame::parse(frame, static_cast<int>(frame.size()));
    const auto command = letter ? meterCommandFromLetter(*letter) : std::nullopt;
    if (!command) return std::nullopt;
    if (*command == MeterCommand::read) return readingFrame();
    if (*command == MeterCommand::model) return Bytes{'3', '2', '2', 0x0D};
    if (isControl(*command)) return frame;
    return std::nullopt;
}

}  // namespace

int main() {
    Bytes pending;
    std::uint8_t buffer[256];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        pending.insert(pending.end(), buffer, buffer + n);
        // Drop anything before a start byte (wake-up zeros), then take the
        // first complete frame of either length.
        for (;;) {
            while (!pending.empty() && pending.front() != 0x02) pending.erase(pending.begin());
            bool consumed = false;
            for (const int length : {8, 10}) {
                if (pending.size() < static_cast<std::size_t>(length)) continue;
                const Bytes frame(pending.begin(), pending.begin() + length);
                if (auto reply = answer(frame)) {
                    pending.erase(pending.begin(), pending.begin() + length);
                    if (!writeAll(*reply)) return 0;
                    consumed = true;
                    break;
                }
            }
            if (consumed) continue;
            // Not a frame at this start byte (yet): wait for more, unless
            // enough bytes are in to know it never will be.
            if (pending.size() >= 10) {
                pending.erase(pending.begin());
                continue;
            }
            break;
        }
    }
}
