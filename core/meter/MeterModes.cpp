/*
 * Converts the mode enums to their stored text or numbers and back. Each FromRaw function inverts
 * the matching rawValue. It also gives each level range its label, the next range, its measuring
 * span and its "lo" floor.
 */
#include "core/meter/MeterModes.h"

#include "common/Trap.h"
#include "common/RawValue.h"

std::string_view rawValue(FrequencyWeighting weighting) {
    switch (weighting) {
    case FrequencyWeighting::a: return "A";
    case FrequencyWeighting::c: return "C";
    }
    trap("FrequencyWeighting out of range");
}

std::optional<FrequencyWeighting> frequencyWeightingFromRaw(std::string_view raw) {
    return caseWithRawValue(allFrequencyWeightings, raw, [](FrequencyWeighting w) { return rawValue(w); });
}

std::string unit(FrequencyWeighting weighting) {
    // For example C gives "dBC".
    return "dB" + std::string(rawValue(weighting));
}

std::string_view rawValue(TimeWeighting weighting) {
    switch (weighting) {
    case TimeWeighting::fast: return "FAST";
    case TimeWeighting::slow: return "SLOW";
    }
    trap("TimeWeighting out of range");
}

std::optional<TimeWeighting> timeWeightingFromRaw(std::string_view raw) {
    return caseWithRawValue(allTimeWeightings, raw, [](TimeWeighting w) { return rawValue(w); });
}

int rawValue(LevelRange range) {
    return static_cast<int>(range);
}

std::optional<LevelRange> levelRangeFromRaw(int raw) {
    // Checked before the cast, because a cast would accept any integer.
    if (raw < 0 || raw > 3) return std::nullopt;
    return static_cast<LevelRange>(raw);
}

std::string_view label(LevelRange range) {
    switch (range) {
    case LevelRange::lo: return "Lo";
    case LevelRange::med: return "Med";
    case LevelRange::hi: return "Hi";
    case LevelRange::auto_: return "Auto";
    }
    trap("LevelRange out of range");
}

LevelRange next(LevelRange range) {
    // Wraps around: auto_ (3) + 1 = 4, and 4 % 4 = 0 gives lo.
    return static_cast<LevelRange>((rawValue(range) + 1) % 4);
}

LevelBounds bounds(LevelRange range) {
    switch (range) {
    // The spans overlap, and auto_ spans the whole of 30...130.
    case LevelRange::lo: return {30, 80};
    case LevelRange::med: return {50, 100};
    case LevelRange::hi: return {80, 130};
    case LevelRange::auto_: return {30, 130};
    }
    trap("LevelRange out of range");
}

std::optional<double> lowFloor(LevelRange range) {
    switch (range) {
    // Each floor lies below its range's lower bound: lo's floor is 10 dB, its span starts at 30.
    case LevelRange::lo: return 10.0;
    case LevelRange::med: return 30.0;
    case LevelRange::hi: return 60.0;
    case LevelRange::auto_: return std::nullopt;
    }
    trap("LevelRange out of range");
}
