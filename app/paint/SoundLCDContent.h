#pragma once

#include "core/meter/MeterModel.h"
#include "core/meter/MeterModes.h"
#include "core/meter/MeterReading.h"

#include <optional>
#include <string>

// What the LCD panel shows, rebuilt from the latest reading on every paint.
// A default-made value is the placeholder: nothing to show, and the panel
// draws only "NO SIGNAL" (the other placeholder fields never show).
struct SoundLCDContent {
    bool noSignal = true;
    std::string valueText = "----";  // the displayed value, one decimal
    FrequencyWeighting weighting = FrequencyWeighting::a;
    TimeWeighting timeWeighting = TimeWeighting::fast;
    LevelRange range = LevelRange::med;
    std::optional<double> live;  // dB; drives the bar graph
    bool recording = false;
    bool autoPowerOff = false;
    std::optional<MaxMinDisplay> maxMin;
    bool over = false;
    bool under = false;
    bool lo = false;
    bool lowBattery = false;
    bool memoryFull = false;  // only ever set for a model with a logger
    std::string clock;        // the meter's clock, "hh:mm:ss"
    bool hasLogger = true;

    SoundLCDContent() = default;
    SoundLCDContent(const MeterReading& reading, bool hasLogger);

    static SoundLCDContent placeholder() { return {}; }

    bool operator==(const SoundLCDContent&) const = default;
};

// The panel's content as the main view chooses it: built from the reading
// while connected with a reading, otherwise the placeholder. The logger flag
// is set when the model is unknown or its profile has a logger.
SoundLCDContent lcdContentFor(bool connected, const std::optional<MeterReading>& reading,
                              std::optional<MeterModel> model);
