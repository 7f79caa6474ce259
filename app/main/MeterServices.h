#pragma once

#include "app/main/PortSearcher.h"
#include "serial/MeterTiming.h"
#include "serial/SimulatedMeter.h"

#include <chrono>

// What the main window uses of the system to reach a meter: the port list,
// the serial ports, the clocks of the session and search, and the clock of the
// simulated meter. Tests replace them with fakes; each session and search
// copies what it needs, so none depends on the window outliving it.
struct MeterServices {
    PortSearcher::Ports ports = PortSearcher::Ports::system();
    // Shared by all threads; must outlive every session and search.
    MeterTiming* timing = &MeterTiming::system();
    SimulatedMeter::Clock simulatorClock = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
};
