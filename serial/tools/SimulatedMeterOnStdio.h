#pragma once

// The program's own SimulatedMeter (model ZVR-821, the demo memory, the real
// clock) speaking on standard input and output, for the native peers of the
// Wine tests over a COM port (tools/wine-pty-run).
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "serial/SimulatedMeter.h"

// Serves until standard input ends or standard output fails, and answers the
// exit status (0). While `unplugged()` is true, what arrives is dropped and
// nothing answers, as with a cable pulled out.
template <typename Unplugged>
int serveSimulatedMeterOnStdio(Unplugged unplugged) {
    SimulatedMeter meter(MeterModel::zvr821, SimulatedMeter::demoMemory(), [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    });
    meter.open();
    std::uint8_t buffer[256];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        if (unplugged()) {
            meter.purge();
            continue;
        }
        // The meter buffers a frame that arrives in pieces itself.
        meter.write(Bytes(buffer, buffer + n));
        const Bytes reply = meter.read(INT_MAX, 0);
        if (std::fwrite(reply.data(), 1, reply.size(), stdout) != reply.size() || std::fflush(stdout) != 0)
            return 0;
    }
}
