#include "serial/PortScanner.h"

// Without Windows there is no port list.
std::vector<SerialPortInfo> PortScanner::list() {
    return {};
}
