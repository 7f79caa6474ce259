/*
 * Prints the message to stderr after a fixed prefix, flushes, then aborts.
 */
#include "common/Trap.h"

#include <cstdio>
#include <cstdlib>

void trap(std::string_view message) {
    // %.*s with the size prints the view without needing a terminating NUL.
    std::fprintf(stderr, "ZVR-8 programming error: %.*s\n", static_cast<int>(message.size()),
                 message.data());
    std::fflush(stderr);
    std::abort();
}
