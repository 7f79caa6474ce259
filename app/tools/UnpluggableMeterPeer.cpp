// zvr-unpluggable-meter-peer FLAG: the program's own SimulatedMeter (model
// ZVR-821, the demo memory, the real clock) on standard input and output, for
// the Wine tests of the main window on a COM port (tools/wine-pty-run). While
// the file FLAG exists the meter is unplugged: what arrives is dropped and
// nothing answers, as with a cable pulled out.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "serial/SimulatedMeter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zvr-unpluggable-meter-peer FLAG\n");
        return 2;
    }
    const char* flag = argv[1];
    SimulatedMeter meter(MeterModel::zvr821, SimulatedMeter::demoMemory(), [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    });
    meter.open();
    std::uint8_t buffer[256];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        if (::access(flag, F_OK) == 0) {
            meter.purge();
            continue;
        }
        meter.write(Bytes(buffer, buffer + n));
        const Bytes reply = meter.read(INT_MAX, 0);
        if (std::fwrite(reply.data(), 1, reply.size(), stdout) != reply.size() || std::fflush(stdout) != 0) return 0;
    }
}
