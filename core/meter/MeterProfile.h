#pragma once

#include <string>
#include <vector>

#include "core/meter/MeterCommand.h"
#include "core/meter/MeterModel.h"

// What differs between the models. Only MeterCatalog creates profiles.
struct MeterProfile {
    MeterModel model = MeterModel::zvr821;
    std::string modelCode;          // the three characters the meter sends for "K"
    std::vector<int> frameLengths;  // command-frame lengths the model takes
    bool hasLogger = false;         // recording and memory download
    std::vector<MeterCommand> controls;
    bool verifiedOnDevice = false;  // confirmed on a real meter

    bool operator==(const MeterProfile&) const = default;
};
