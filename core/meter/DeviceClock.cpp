/*
 * Formats the clock as two-digit hour, minute and second joined by colons.
 */
#include "core/meter/DeviceClock.h"

#include <cstdio>

std::string DeviceClock::description() const {
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}
