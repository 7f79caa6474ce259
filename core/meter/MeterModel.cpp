#include "core/meter/MeterModel.h"

#include "common/Trap.h"

std::string_view rawValue(MeterModel model) {
    switch (model) {
    case MeterModel::zvr821: return "ZVR-821";
    case MeterModel::zvr820K: return "ZVR-820K";
    }
    trap("MeterModel out of range");
}

std::optional<MeterModel> meterModelFromRaw(std::string_view raw) {
    for (auto model : allMeterModels)
        if (rawValue(model) == raw) return model;
    return std::nullopt;
}
