/*
 * Gives each meter model its stored name and maps a stored name back to a model.
 */
#include "core/meter/MeterModel.h"

#include "common/Trap.h"
#include "common/RawValue.h"

std::string_view rawValue(MeterModel model) {
    switch (model) {
    case MeterModel::zvr821: return "ZVR-821";
    case MeterModel::zvr820K: return "ZVR-820K";
    }
    // Reached only for a value outside the two cases.
    trap("MeterModel out of range");
}

std::optional<MeterModel> meterModelFromRaw(std::string_view raw) {
    return caseWithRawValue(allMeterModels, raw, [](MeterModel model) { return rawValue(model); });
}
