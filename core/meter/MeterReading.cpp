/*
 * Works out what the meter's display shows from a decoded reading, and whether it is blank or
 * flagged "lo".
 */
#include "core/meter/MeterReading.h"

double MeterReading::displayValue() const {
    if (!status.maxMinMode()) return value;
    // In MAX/MIN mode with no known display choice, the current value is shown.
    switch (status.maxMinDisplay().value_or(MaxMinDisplay::current)) {
    case MaxMinDisplay::max: return maxValue.value_or(value);
    case MaxMinDisplay::min: return minValue.value_or(value);
    case MaxMinDisplay::current: return value;
    }
    // Reached only for a display value outside the three cases.
    return value;
}

bool MeterReading::isBlank() const {
    // A frame shorter than seven bytes never counts as blank.
    return raw.size() >= 7 && raw[5] == 0 && raw[6] == 0;
}

bool MeterReading::isLo() const {
    const auto floor = lowFloor(status.range());
    // A NaN display compares false, so it never shows the flag.
    return floor && *floor > displayValue();
}
