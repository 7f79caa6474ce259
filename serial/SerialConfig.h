#pragma once

#include <optional>

// The line settings of a port. The default, 9600 8N1 with DTR and RTS raised,
// is what the program always uses.
struct SerialConfig {
    int baud = 9600;
    int dataBits = 8;
    int stopBits = 1;
    bool parityNone = true;    // false: even parity
    std::optional<bool> dtr = true;  // absent: leave the line as the port has it
    std::optional<bool> rts = true;

    SerialConfig() = default;
    SerialConfig(int baud, int dataBits, int stopBits, bool parityNone, std::optional<bool> dtr,
                 std::optional<bool> rts)
        : baud(baud), dataBits(dataBits), stopBits(stopBits), parityNone(parityNone), dtr(dtr), rts(rts) {}

    bool operator==(const SerialConfig&) const = default;
};
