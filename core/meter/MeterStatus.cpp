/*
 * Decodes the MAX/MIN display choice from bits 2 and 3 of the second status byte.
 */
#include "core/meter/MeterStatus.h"

std::optional<MaxMinDisplay> MeterStatus::maxMinDisplay() const {
    if (!maxMinMode()) return std::nullopt;
    switch ((s2 >> 2) & 0x03) {
    case 1: return MaxMinDisplay::max;
    case 2: return MaxMinDisplay::min;
    case 3: return MaxMinDisplay::current;
    default: return std::nullopt;
    }
}
