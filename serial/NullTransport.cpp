/*
 * Each read sleeps its full timeout on the given timing, then returns nothing.
 */
#include "serial/NullTransport.h"

Bytes NullTransport::read(int, int timeoutMs) {
    timing_->sleep(std::chrono::milliseconds(timeoutMs));
    return {};
}
