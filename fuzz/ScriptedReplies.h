#pragma once

#include "core/meter/CommandFrame.h"
#include "serial/tests/ScriptedTransport.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

// A meter whose every reply comes from the fuzz input, over the scripted
// transport of the serial tests: one reply per frame the program writes, in
// order. Each reply is a header byte, length = header & 0x7F, then that many
// bytes (fewer at the end of the input); a header of 0 leaves that frame
// unanswered. Header bit 7 is the target's own flag.
class ScriptedReplies {
public:
    enum class FlagBit {
        checksum,  // the reply ends with the sum of its bytes modulo 256, as a memory block does
        late,      // the reply comes after the program's longest wait, so a later read finds it
    };

    ScriptedReplies(const std::uint8_t* data, std::size_t size, FlagBit flag) : data_(data), size_(size), flag_(flag) {}

    // Answers the port's writes from here on.
    void answer(ScriptedTransport& port) {
        port.onWrite = [this, &port](const Bytes&) {
            if (at_ >= size_) return;
            const std::uint8_t header = data_[at_++];
            const std::size_t length = std::min<std::size_t>(header & 0x7F, size_ - at_);
            Bytes reply(data_ + at_, data_ + at_ + length);
            at_ += length;
            const bool flagged = header & 0x80;
            if (flagged && flag_ == FlagBit::checksum)
                reply.push_back(static_cast<std::uint8_t>(std::accumulate(reply.begin(), reply.end(), 0u)));
            const auto delay = std::chrono::milliseconds(flagged && flag_ == FlagBit::late ? 700 : 5);
            if (!reply.empty()) port.deliver(std::move(reply), delay);
        };
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    FlagBit flag_;
    std::size_t at_ = 0;
};

// Whether every frame the program wrote is a whole command frame, or the
// zero frame that wakes a meter, of one of the lengths.
inline bool wroteOnlyCommandFrames(const ScriptedTransport& port, const std::vector<int>& frameLengths) {
    for (const auto& frame : port.writes) {
        const bool known = std::any_of(frameLengths.begin(), frameLengths.end(), [&](int length) {
            return frame == CommandFrame::zeroFilled(length) || CommandFrame::parse(frame, length).has_value();
        });
        if (!known) return false;
    }
    return true;
}
