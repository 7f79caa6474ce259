// zvr-unpluggable-meter-peer FLAG: the program's own simulated meter on
// standard input and output, for the Wine tests of the main window on a COM
// port (tools/wine-pty-run). While the file FLAG exists the meter is
// unplugged: what arrives is dropped and nothing answers, as with a cable
// pulled out.
#include <unistd.h>

#include <cstdio>

#include "serial/tools/SimulatedMeterOnStdio.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zvr-unpluggable-meter-peer FLAG\n");
        return 2;
    }
    const char* flag = argv[1];
    return serveSimulatedMeterOnStdio([flag] { return ::access(flag, F_OK) == 0; });
}
