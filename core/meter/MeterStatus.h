#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/meter/MeterModes.h"

// The two status bytes of a reading frame, kept raw; every property is read
// from their bits so that a status survives any round trip unchanged.
struct MeterStatus {
    std::uint8_t s1 = 0;
    std::uint8_t s2 = 0;

    MeterStatus() = default;
    MeterStatus(std::uint8_t s1, std::uint8_t s2) : s1(s1), s2(s2) {}

    bool recording() const { return s1 & 0x01; }
    bool autoPowerOff() const { return s1 & 0x02; }
    bool maxMinMode() const { return s1 & 0x04; }
    FrequencyWeighting weighting() const { return (s1 & 0x08) ? FrequencyWeighting::a : FrequencyWeighting::c; }
    TimeWeighting timeWeighting() const { return (s1 & 0x10) ? TimeWeighting::fast : TimeWeighting::slow; }
    bool lowBattery() const { return s1 & 0x20; }
    bool under() const { return s1 & 0x40; }
    bool over() const { return s1 & 0x80; }
    LevelRange range() const { return static_cast<LevelRange>(s2 & 0x03); }
    // Absent outside MAX/MIN mode whatever s2 holds, and for the code 0.
    std::optional<MaxMinDisplay> maxMinDisplay() const;
    bool memoryFull() const { return s2 & 0x10; }

    bool operator==(const MeterStatus&) const = default;
};

template <>
struct std::hash<MeterStatus> {
    std::size_t operator()(const MeterStatus& status) const noexcept {
        return std::hash<unsigned>()((unsigned(status.s1) << 8) | status.s2);
    }
};
