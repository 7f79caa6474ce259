#pragma once

#include <string>

#include "core/meter/Bytes.h"

// A byte stream to a meter, read with a time-out. A transport has no lock of
// its own: one thread at a time uses it (the session's worker, or the port
// search for the ports it probes).
class SerialTransport {
public:
    virtual ~SerialTransport() = default;

    // The name the transport was made with; it never changes.
    virtual std::string portName() const = 0;

    // Throws SerialError (openFailed or configFailed) when the device cannot
    // be opened or set up.
    virtual void open() = 0;

    // Sends all the bytes. Throws SerialError (notOpen, writeFailed).
    virtual void write(const Bytes& bytes) = 0;

    // At most `count` bytes: returns as soon as they have arrived, or when
    // the time-out has passed with whatever came by then, possibly nothing.
    // Throws SerialError (notOpen, readFailed).
    virtual Bytes read(int count, int timeoutMs) = 0;

    // Drops what was received and not read, and what waits to be sent.
    // Never fails, also when not open.
    virtual void purge() = 0;

    // Releases the device; does nothing when not open. Never fails.
    virtual void close() = 0;

protected:
    SerialTransport() = default;
    SerialTransport(const SerialTransport&) = delete;
    SerialTransport& operator=(const SerialTransport&) = delete;
};
