#pragma once

#include <optional>
#include <variant>

#include "core/meter/Bytes.h"
#include "core/meter/MeterCommand.h"
#include "core/meter/MeterReading.h"
#include "core/meter/MeterStatus.h"
#include "serial/MeterTiming.h"
#include "serial/SerialTransport.h"

// The request-and-reply exchanges with one meter over an open transport.
// Nothing here fails: a failed write counts as sent, a failed read as an
// empty reply, an undecodable reply as no reading. Not for use by more than
// one thread at a time.
class MeterLink {
public:
    // The outcome of a control command. The meter echoes a control frame byte
    // for byte and then carries the command out.
    struct ControlResult {
        // The reading after the command shows the expected change.
        struct Applied {
            MeterReading reading;
            bool operator==(const Applied&) const = default;
        };
        // Echoed correctly, but no expected change showed, or there was no
        // earlier status to compare with.
        struct AcceptedNoChange {
            MeterReading reading;
            bool operator==(const AcceptedNoChange&) const = default;
        };
        // Neither; carries the last reading taken, if any.
        struct NotAccepted {
            std::optional<MeterReading> reading;
            bool operator==(const NotAccepted&) const = default;
        };

        std::variant<Applied, AcceptedNoChange, NotAccepted> outcome;

        // The reading the result carries, if any.
        const MeterReading* reading() const;

        bool operator==(const ControlResult&) const = default;
    };

    // The port is open already; the link never opens or closes it.
    MeterLink(SerialTransport& port, int frameLength, MeterTiming& timing = MeterTiming::system());

    SerialTransport& port() const { return *port_; }
    MeterTiming& timing() const { return *timing_; }

    int frameLength;            // the command-frame length the meter answered to
    double retryDelay = 0.3;    // seconds before a repeated attempt
    int responseTimeoutMs = 400;  // wait for a reading reply and a model reply

    // Tries `attempts` times, at least once; nothing when every try failed.
    std::optional<MeterReading> readReading(int attempts);

    // `command` must be a control command; `lastStatus` is the meter's last
    // known status, else one is read first.
    ControlResult control(MeterCommand command, std::optional<MeterStatus> lastStatus);

    // Whether `after` shows the effect of `command` on `before`.
    static bool expectsChange(MeterCommand command, MeterStatus before, MeterStatus after);

    // Sends one frame's length of zero bytes, waits, and purges.
    void wake();

    // Asks for the model up to `attempts` times (at least once), stopping at
    // the first reply that names one; returns the last reply, maybe empty.
    Bytes identify(int attempts);

    // Sends the frame of any command; true when the meter echoed it exactly.
    bool sendEchoed(MeterCommand command, int timeoutMs);

private:
    // Purge, then write; a failed write is not an error here.
    void send(const Bytes& frame);
    // A failed read is an empty reply.
    Bytes receive(int count, int timeoutMs);
    void pauseBeforeRetry();

    SerialTransport* port_;
    MeterTiming* timing_;
};
