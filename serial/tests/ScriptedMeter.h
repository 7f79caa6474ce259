#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>

#include "core/meter/AFrameCodec.h"
#include "core/meter/CommandFrame.h"
#include "core/meter/MeterCommand.h"
#include "serial/tests/ScriptedTransport.h"

// A meter behind a ScriptedTransport that answers read, model and control
// frames of its frame length the way the link expects, with knobs to make it
// fail in each way the link must survive.
struct ScriptedMeter {
    FakeTiming clock;
    ScriptedTransport port{clock};
    int frameLength = 8;
    MeterStatus status{0x18, 0x01};
    // From an array rather than a brace list: GCC 12 at -O3 takes the list's
    // hidden backing array for uninitialised (-Wmaybe-uninitialized).
    static constexpr std::array<std::uint8_t, 4> defaultModelReply{'3', '2', '2', 0x0D};
    Bytes modelReply{defaultModelReply.begin(), defaultModelReply.end()};
    std::chrono::milliseconds replyDelay{30};

    // How many read frames go unanswered before the meter starts answering.
    int readsToIgnore = 0;
    bool answersReads = true;
    bool echoes = true;
    // Control frames ignored altogether before one takes effect.
    int controlsToIgnore = 0;
    // Applies a control to the status; the default does what the meter does.
    std::function<void(MeterCommand)> apply = [this](MeterCommand command) { applyLikeTheMeter(command); };

    ScriptedMeter() {
        port.onWrite = [this](const Bytes& bytes) { answer(bytes); };
    }

    Bytes frame() const { return AFrameCodec::encode(status, 52.3, 52.3, 80.0, 40.0, 9, 5, 0); }

    long long commandWrites(MeterCommand command) const {
        return port.countWrites(CommandFrame::build(command, frameLength));
    }

private:
    void answer(const Bytes& bytes) {
        const auto letter = CommandFrame::parse(bytes, frameLength);
        if (!letter) return;
        const auto command = meterCommandFromLetter(*letter);
        if (!command) return;
        if (*command == MeterCommand::read) {
            if (readsToIgnore > 0) {
                --readsToIgnore;
                return;
            }
            if (answersReads) port.deliver(frame(), replyDelay);
        } else if (*command == MeterCommand::model) {
            port.deliver(modelReply, replyDelay);
        } else if (isControl(*command)) {
            if (controlsToIgnore > 0) {
                --controlsToIgnore;
                return;
            }
            if (echoes) port.deliver(bytes, replyDelay);
            apply(*command);
        }
    }

    void applyLikeTheMeter(MeterCommand command) {
        switch (command) {
        case MeterCommand::weighting: status.s1 ^= 0x08; break;
        case MeterCommand::timeWeighting: status.s1 ^= 0x10; break;
        case MeterCommand::level: status.s2 = (status.s2 & ~0x03) | ((status.s2 + 1) & 0x03); break;
        case MeterCommand::maxMin:
            if (!status.maxMinMode()) {
                status.s1 |= 0x04;
                status.s2 = (status.s2 & ~0x0C) | 0x04;
            } else {
                status.s2 = (status.s2 & ~0x0C) | ((((status.s2 >> 2) % 3) + 1) << 2);
            }
            break;
        case MeterCommand::exitMaxMin: status.s1 &= ~0x04; break;
        case MeterCommand::record: status.s1 ^= 0x01; break;
        default: break;
        }
    }
};
