// zvr-simulated-meter-peer: the program's own simulated meter on standard
// input and output, for the Wine end-to-end test of the session over a COM
// port (tools/wine-pty-run).
#include "serial/tools/SimulatedMeterOnStdio.h"

int main() {
    return serveSimulatedMeterOnStdio([] { return false; });
}
